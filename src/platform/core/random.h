#pragma once

#include <cstdint>

namespace tw::platform {

// The one seeded random source of a scene. Same seed, same draws, on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // An integer from a up to and including b (the game's convention); the bounds may come in
  // either order.
  int Range(int a, int b);
  // A uniform float between a and b.
  float Range(float a, float b);
  // A uniform float in [0, 1).
  float Value();
  // True with probability p.
  bool Chance(float p) { return Value() < p; }

  uint64_t NextU64();

 private:
  uint64_t s_[4];
};

}  // namespace tw::platform
