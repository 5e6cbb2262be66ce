/*
 * Bit flags for the axes a body is held on, with operators that keep them typed, since an enum
 * class has none of its own.
 */
#pragma once

namespace tw::platform {

// Axes a body may not move along or turn about, in world axes; flags combine with |.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  // The groups are unions of single bits: position is 14, rotation 112, and FreezeAll 126.
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// The mask drops bits that name no axis, so ~FreezePositionX is 124 and ~FreezeAll equals None.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) &
                                           static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
}
// One shared bit is enough; None on either side gives false.
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) != 0;
}

}  // namespace tw::platform
