/*
 * Evaluates a colour ramp from two independent key lists. SetKeys passes each list through
 * Normalize, which leaves one to eight keys sorted by time within 0..1, and Bracket depends on
 * that, as it reads the first and last key without checking for an empty list. Evaluate brackets
 * colour and alpha separately, with the same t and mode.
 */
#include "platform/sky/gradient.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

namespace {

// Infinity becomes 0 as well, not 1, since only finite times are clamped.
float CleanTime(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

template <class Key>
void Normalize(std::vector<Key>& keys, const Key& fallback) {
  for (Key& k : keys) k.time = CleanTime(k.time);
  // Times must be cleaned first, because a NaN would break the ordering the sort needs.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  // Cut after sorting, so the latest keys go: of ten, the two with the highest times.
  if (keys.size() > static_cast<size_t>(Gradient::kMaxKeys)) keys.resize(Gradient::kMaxKeys);
  if (keys.empty()) keys.push_back(fallback);
}

// Finds the keys around t and the blend factor between them; for a fixed gradient the factor is
// 0 (hold the earlier key).
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, GradientMode mode, size_t& lo, size_t& hi, float& f) {
  // Together with the test below this settles a single-key list, so the search always has a pair
  // to look at.
  if (t <= keys.front().time) {
    lo = hi = 0;
    f = 0.0f;
    return;
  }
  if (t >= keys.back().time) {
    lo = hi = keys.size() - 1;
    f = 0.0f;
    return;
  }
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  // keys[i - 1].time < t <= keys[i].time
  lo = i - 1;
  hi = i;
  // A time exactly on a key takes that key whole. Without this, Fixed mode would still hold the
  // earlier key at t = 0.5 with keys at 0, 0.5 and 1.
  if (keys[hi].time == t) {
    lo = hi;
    f = 0.0f;
    return;
  }
  const float span = keys[hi].time - keys[lo].time;
  // In Blend mode, keys at 0.5 and 1 with t = 0.75 give 0.25 / 0.5 = 0.5.
  f = (mode == GradientMode::Fixed || span <= 0.0f) ? 0.0f : (t - keys[lo].time) / span;
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  Normalize(colorKeys, GradientColorKey{Color::White(), 0.0f});
  Normalize(alphaKeys, GradientAlphaKey{1.0f, 0.0f});
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  t = CleanTime(t);
  size_t lo = 0;
  size_t hi = 0;
  float f = 0.0f;
  Bracket(colorKeys_, t, mode_, lo, hi, f);
  const Color& a = colorKeys_[lo].color;
  const Color& b = colorKeys_[hi].color;
  Color out{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
  Bracket(alphaKeys_, t, mode_, lo, hi, f);
  out.a = alphaKeys_[lo].alpha + (alphaKeys_[hi].alpha - alphaKeys_[lo].alpha) * f;
  return out;
}

// Compares keys exactly, so two ramps that look alike but use different keys are unequal.
bool operator==(const Gradient& a, const Gradient& b) {
  if (a.mode_ != b.mode_ || a.colorKeys_.size() != b.colorKeys_.size() ||
      a.alphaKeys_.size() != b.alphaKeys_.size()) {
    return false;
  }
  for (size_t i = 0; i < a.colorKeys_.size(); ++i) {
    if (!(a.colorKeys_[i].color == b.colorKeys_[i].color) || a.colorKeys_[i].time != b.colorKeys_[i].time) {
      return false;
    }
  }
  for (size_t i = 0; i < a.alphaKeys_.size(); ++i) {
    if (a.alphaKeys_[i].alpha != b.alphaKeys_[i].alpha || a.alphaKeys_[i].time != b.alphaKeys_[i].time) {
      return false;
    }
  }
  return true;
}

}  // namespace tw::platform
