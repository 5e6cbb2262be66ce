#pragma once

#include <cstdint>

namespace tw::bench {

// Heap allocations this program has made so far: every global operator new, plus any a library
// reports through NoteAllocation (Bullet's own allocator, for one).
uint64_t AllocationCount();
void NoteAllocation();

}  // namespace tw::bench
