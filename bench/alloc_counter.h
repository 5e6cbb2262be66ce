#pragma once

#include <cstdint>

namespace tw::bench {

// Heap allocations this program has made so far: every global operator new, plus any a library
// reports through NoteAllocation (Bullet's own allocator, for one).
uint64_t AllocationCount();
void NoteAllocation();

// Finding where a steady state still allocates: with TW_ALLOC_TRACE=1 in the environment, every
// allocation made while tracing is on keeps its call stack, and the call sites are printed to
// stderr, the most frequent first, at exit (addresses for addr2line when the names are not
// exported). Without the variable these do nothing.
void TraceAllocations(bool on);

}  // namespace tw::bench
