#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tw::platform {

// Layer bits, the layer-collision matrix and the one filter every pairing goes through:
// the broadphase, the contact solver, trigger bookkeeping, rays and sweeps all ask ShouldCollide.

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr int kLayerCount = 32;

constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}

// Which layers collide with which; symmetric, every pair collides by default. Scene data sets it.
class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { rows_.fill(kAllLayers); }
  void Set(int a, int b, bool collide);
  bool Get(int a, int b) const { return (Row(a) & LayerBit(b)) != 0; }
  LayerMask Row(int layer) const {
    return layer >= 0 && layer < kLayerCount ? rows_[static_cast<std::size_t>(layer)] : 0u;
  }
  // Each row is the mask of layers that layer collides with; asymmetric rows are made symmetric.
  void SetRows(const std::array<LayerMask, kLayerCount>& rows);

 private:
  std::array<LayerMask, kLayerCount> rows_;
};

// What the filter knows about one side of a possible pairing.
struct FilterEntry {
  LayerMask layerBit = 0;       // the layer(s) this side is on; queries have none
  LayerMask mask = kAllLayers;  // the layers this side may touch
  const void* body = nullptr;   // the physics body it moves with; for a query, the body to ignore
  bool trigger = false;
  bool query = false;       // a ray, sweep or overlap rather than a collider
  bool hitTriggers = true;  // queries only
};

// The one rule. Between colliders: the matrix both ways, and never two sides of one body, which
// also keeps static against static apart (neither has a body). For a query: its mask, its
// trigger option and the body it ignores.
inline bool ShouldCollide(const FilterEntry& a, const FilterEntry& b) {
  if (a.query) {
    if (!(a.mask & b.layerBit)) return false;
    if (b.trigger && !a.hitTriggers) return false;
    return a.body == nullptr || a.body != b.body;
  }
  if (b.query) return ShouldCollide(b, a);
  if (!(a.mask & b.layerBit) || !(b.mask & a.layerBit)) return false;
  return a.body != b.body;
}

}  // namespace tw::platform
