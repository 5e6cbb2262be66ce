#pragma once

// Bullet's blocks come from free lists of ours rather than from the heap one by one: a body added
// to the world again (a projectile back from its pool) takes its broadphase node and proxy from
// the lists, where its last removal left them. Small blocks are kept per size class, each thread
// with its own lists, refilled a chunk at a time from ::operator new; bigger blocks (and blocks
// aligned past 16 bytes) are heap blocks of their own. Under AddressSanitizer every block is a
// heap block of its own, freed when Bullet frees it, so a use after free is still caught.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tw::platform {

// Puts the allocator in Bullet's hooks, once; later calls do nothing. It must be there before
// Bullet's first block, as a block freed through other hooks than the ones that gave it is
// corruption: it is installed as the program starts, and the places that build Bullet objects
// call it as well, so that it is linked into every program that uses Bullet through us. Nothing
// ever puts other hooks in.
void InstallBulletMemory();

#if defined(__SANITIZE_ADDRESS__)
#define TW_BULLET_BLOCKS_OWN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_BULLET_BLOCKS_OWN_HEAP 1
#endif
#endif

#ifdef TW_BULLET_BLOCKS_OWN_HEAP
inline constexpr bool kBulletBlocksReused = false;
#else
inline constexpr bool kBulletBlocksReused = true;
#endif

// The size classes: a block of up to the largest is kept on the list of the first class it fits,
// 16-byte aligned. The largest holds a rigid body, which a pooled object's body is built again
// as at each activation.
inline constexpr std::array<size_t, 18> kBulletBlockClasses = {16,  32,  48,  64,  80,  96,  112, 128, 160,
                                                               192, 224, 256, 320, 384, 448, 512, 640, 768};

// What reached the heap so far, over every thread.
struct BulletMemoryCounts {
  uint64_t refills = 0;    // chunks taken to refill a size class's list
  uint64_t ownBlocks = 0;  // blocks that are heap blocks of their own
};
BulletMemoryCounts CountBulletMemory();

}  // namespace tw::platform
