/*
 * Replaces the program's global operator new and delete, so that heap requests made through them
 * are counted and, on demand, grouped by call stack. The operators forward to Allocate or
 * AllocateAligned, which call Count before asking malloc or aligned_alloc for memory. Count raises
 * the total and, while tracing is on, calls Trace, which files the current stack in a fixed table.
 * The first call to TraceAllocations reads the environment and, if a trace is wanted, registers
 * PrintTrace to run at exit. Frees leave the total alone.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tw::bench {
namespace {
std::atomic<uint64_t> allocations{0};

// The trace lives in static storage: recording an allocation must not allocate.
struct Stack {
  // Only the first depth entries are filled. A deeper stack is cut at 24 frames, so paths that
  // differ only further out share one entry.
  std::array<void*, 24> frames{};
  int depth = 0;
  int count = 0;
};
constexpr int kMaxStacks = 2048;
std::array<Stack, kMaxStacks> stacks;
int stackCount = 0;
uint64_t untraced = 0;  // allocations past the table's room
bool tracing = false;
thread_local bool inTrace = false;

void PrintTrace() {
  std::sort(stacks.begin(), stacks.begin() + stackCount,
            [](const Stack& a, const Stack& b) { return a.count > b.count; });
  uint64_t total = untraced;
  for (int i = 0; i < stackCount; ++i) total += static_cast<uint64_t>(stacks[i].count);
  std::fprintf(stderr, "allocation trace: %llu allocations at %d call stacks (%llu past the table)\n",
               static_cast<unsigned long long>(total), stackCount, static_cast<unsigned long long>(untraced));
  std::fflush(stderr);
  for (int i = 0; i < stackCount; ++i) {
    std::fprintf(stderr, "== %d allocations at:\n", stacks[i].count);
    // backtrace_symbols_fd writes straight to the descriptor, past stdio, so the heading has to be
    // flushed first to stay above its frames.
    std::fflush(stderr);
    backtrace_symbols_fd(stacks[i].frames.data(), stacks[i].depth, STDERR_FILENO);
  }
}

void Trace() {
  // An allocation made while recording comes back here through operator new: it is counted but not
  // traced, or the two would call each other without end.
  if (inTrace) return;
  inTrace = true;
  Stack s;
  s.depth = backtrace(s.frames.data(), static_cast<int>(s.frames.size()));
  Stack* found = nullptr;
  for (int i = 0; i < stackCount && !found; ++i) {
    if (stacks[i].depth == s.depth && std::memcmp(stacks[i].frames.data(), s.frames.data(),
                                                  sizeof(void*) * static_cast<size_t>(s.depth)) == 0)
      found = &stacks[i];
  }
  if (!found && stackCount < kMaxStacks) {
    found = &stacks[stackCount++];
    *found = s;
  }
  if (found) {
    // A new entry was copied in with a count of 0, so its first allocation is added here too.
    ++found->count;
  } else {
    ++untraced;
  }
  inTrace = false;
}

void Count() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing) Trace();
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which would look like a failure, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  const auto a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64 give 163 /
  // 64 * 64 = 128. Size 0 stays 0 and takes one whole alignment unit below.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
  throw std::bad_alloc();
}
}  // namespace

uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
  static const bool wanted = [] {
    const char* v = std::getenv("TW_ALLOC_TRACE");
    if (!v || !*v || std::strcmp(v, "0") == 0) return false;
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    std::atexit(PrintTrace);
    return true;
  }();
  tracing = wanted && on;
}

}  // namespace tw::bench

// Counting replacements of the global allocation functions, for this binary only.
void* operator new(std::size_t size) { return tw::bench::Allocate(size); }
void* operator new[](std::size_t size) { return tw::bench::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return tw::bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return tw::bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return tw::bench::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return tw::bench::AllocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is released by the same free, so the delete forms need
// neither size nor alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
