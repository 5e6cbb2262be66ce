#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>

#ifdef TW_BULLET_BLOCKS_OWN_HEAP
#include <sanitizer/asan_interface.h>
#endif

namespace tw::platform {
namespace {

// Just before every block: what it is, in 16 bytes, so that the block after it keeps a 16-byte
// alignment. A block of a size class keeps its class for good (its header is written when its
// chunk is carved); a block of its own says where its heap block starts and how it is aligned.
struct Header {
  void* heapBlock;
  uint32_t alignment;
  uint32_t sizeClass;
};
constexpr size_t kHeader = 16;
static_assert(sizeof(Header) == kHeader);
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kHeader, "chunks must come 16-byte aligned");
constexpr uint32_t kOwnBlock = ~uint32_t{0};

constexpr size_t kClasses = kBulletBlockClasses.size();
constexpr size_t kLargest = kBulletBlockClasses.back();
constexpr size_t kChunkBytes = 16 * 1024;

// A size's class, looked up by the size in 16-byte steps, rounded up.
constexpr auto kClassOfSteps = [] {
  std::array<uint8_t, kLargest / 16 + 1> table{};
  size_t c = 0;
  for (size_t steps = 0; steps < table.size(); ++steps) {
    while (kBulletBlockClasses[c] < steps * 16) ++c;
    table[steps] = static_cast<uint8_t>(c);
  }
  return table;
}();
static_assert(kClasses <= 255);

struct FreeBlock {
  FreeBlock* next;
};

// Plain pointers only: the storage needs neither a constructor nor a destructor, so a block freed
// at any point of a thread's life, its exit included, has a list to join. A thread that ends
// leaves its free blocks behind; Bullet runs on the game's own thread.
struct FreeLists {
  std::array<FreeBlock*, kClasses> head;
};
constinit thread_local FreeLists lists{};

std::atomic<uint64_t> refills{0};
std::atomic<uint64_t> ownBlocks{0};

Header* HeaderOf(void* block) { return reinterpret_cast<Header*>(static_cast<std::byte*>(block) - kHeader); }

void* OwnBlock(size_t size, size_t alignment) {
  // The header sits in the room the alignment leaves before the block.
  const size_t lead = std::max(alignment, kHeader);
  if (size > SIZE_MAX - lead) throw std::bad_alloc();
  void* heap = ::operator new (lead + size, std::align_val_t{lead});
  void* block = static_cast<std::byte*>(heap) + lead;
  *HeaderOf(block) = Header{heap, static_cast<uint32_t>(lead), kOwnBlock};
#ifdef TW_BULLET_BLOCKS_OWN_HEAP
  // Bullet writing just before its block is caught too.
  ASAN_POISON_MEMORY_REGION(heap, lead);
#endif
  ownBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

// Carves a chunk into blocks of the class (its list is empty, or it would not be refilled): the
// first is handed out, the rest make the list, in address order.
void* Refill(size_t sizeClass) {
  const size_t stride = kHeader + kBulletBlockClasses[sizeClass];
  const size_t count = kChunkBytes / stride;
  const size_t bytes = count * stride;
  auto* chunk = static_cast<std::byte*>(::operator new(bytes));
  refills.fetch_add(1, std::memory_order_relaxed);
  FreeBlock* head = nullptr;
  for (size_t i = count; i-- > 0;) {
    std::byte* block = chunk + i * stride + kHeader;
    *HeaderOf(block) = Header{nullptr, 0, static_cast<uint32_t>(sizeClass)};
    if (i == 0) continue;
    auto* free = reinterpret_cast<FreeBlock*>(block);
    free->next = head;
    head = free;
  }
  lists.head[sizeClass] = head;
  return chunk + kHeader;
}

void* Allocate(size_t size, int alignment) {
  // Bullet asks for 16 bytes; anything odd is taken as the next power of two.
  const size_t align = std::bit_ceil(static_cast<size_t>(std::max(alignment, 1)));
  if (!kBulletBlocksReused || size > kLargest || align > kHeader) return OwnBlock(size, align);
  const size_t sizeClass = kClassOfSteps[(size + 15) / 16];
  FreeBlock* free = lists.head[sizeClass];
  if (!free) return Refill(sizeClass);
  lists.head[sizeClass] = free->next;
  return free;
}

void Free(void* block) {
  if (!block) return;
  Header* header = HeaderOf(block);
#ifdef TW_BULLET_BLOCKS_OWN_HEAP
  ASAN_UNPOISON_MEMORY_REGION(header, kHeader);
#endif
  if (header->sizeClass == kOwnBlock) {
    ::operator delete (header->heapBlock, std::align_val_t{header->alignment});
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.head[header->sizeClass];
  lists.head[header->sizeClass] = free;
}

void* AllocateAligned(size_t size, int alignment) { return Allocate(size, alignment); }
void* AllocatePlain(size_t size) { return Allocate(size, static_cast<int>(kHeader)); }

// In place before main, for any Bullet object built before the first world.
[[maybe_unused]] const bool kInstalledAtStart = (InstallBulletMemory(), true);

}  // namespace

void InstallBulletMemory() {
  // Both hooks: Bullet's default aligned allocator would go through the plain one.
  [[maybe_unused]] static const bool installed = [] {
    btAlignedAllocSetCustomAligned(&AllocateAligned, &Free);
    btAlignedAllocSetCustom(&AllocatePlain, &Free);
    return true;
  }();
}

BulletMemoryCounts CountBulletMemory() {
  return BulletMemoryCounts{refills.load(std::memory_order_relaxed),
                            ownBlocks.load(std::memory_order_relaxed)};
}

}  // namespace tw::platform
