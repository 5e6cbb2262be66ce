#pragma once

#include <vector>

#include "platform/core/color.h"

namespace tw::platform {

struct GradientColorKey {
  Color color;  // its alpha is ignored: alpha comes from the alpha keys
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys
  Fixed,  // each key holds from its time until the next key
};

// A colour ramp over 0..1: colour keys for red, green and blue, alpha keys for alpha, at most
// eight of each, kept sorted by time. A copy is a separate gradient (held by value).
class Gradient {
 public:
  static constexpr int kMaxKeys = 8;

  // White and opaque from 0 to 1: two colour keys and two alpha keys.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  // Times are clamped to 0..1, keys sorted by time (stable), extras beyond eight dropped. An
  // empty list leaves one key at time 0 (white, or alpha 1), so Evaluate always has a value.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  // The colour at t (clamped to 0..1); before the first key its value, after the last key its value.
  Color Evaluate(float t) const;

  friend bool operator==(const Gradient& a, const Gradient& b);

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace tw::platform
