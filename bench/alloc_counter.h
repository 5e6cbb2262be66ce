#pragma once

#include <cstdint>

namespace tw::bench {

// Heap allocations this program has made so far: every global operator new. Bullet's blocks come
// from the engine's free lists, which take their chunks (and Bullet's big blocks) through
// operator new, so what of Bullet's reaches the heap is counted here as well.
uint64_t AllocationCount();

// Finding where a steady state still allocates: with TW_ALLOC_TRACE=1 in the environment, every
// allocation made while tracing is on keeps its call stack, and the call sites are printed to
// stderr, the most frequent first, at exit (addresses for addr2line when the names are not
// exported). Without the variable these do nothing.
void TraceAllocations(bool on);

}  // namespace tw::bench
