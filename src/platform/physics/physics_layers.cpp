#include "platform/physics/physics_layers.h"

namespace tw::platform {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
  if (!LayerBit(a) || !LayerBit(b)) return;
  auto& ra = rows_[static_cast<std::size_t>(a)];
  auto& rb = rows_[static_cast<std::size_t>(b)];
  if (collide) {
    ra |= LayerBit(b);
    rb |= LayerBit(a);
  } else {
    ra &= ~LayerBit(b);
    rb &= ~LayerBit(a);
  }
}

void LayerCollisionMatrix::SetRows(const std::array<LayerMask, kLayerCount>& rows) {
  // A pair collides only when both rows say so, so a half-edited matrix never pairs one way only.
  for (int a = 0; a < kLayerCount; ++a) {
    for (int b = 0; b < kLayerCount; ++b) {
      bool collide = (rows[static_cast<std::size_t>(a)] & LayerBit(b)) &&
                     (rows[static_cast<std::size_t>(b)] & LayerBit(a));
      Set(a, b, collide);
    }
  }
}

}  // namespace tw::platform
