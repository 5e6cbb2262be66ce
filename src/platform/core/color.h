/*
 * A plain value type for colours, with named constants, blending and channel-by-channel
 * arithmetic. The operators treat alpha like the other channels and clamp nothing, so results may
 * leave 0..1.
 */
#pragma once

#include <algorithm>

namespace tw::platform {

// An RGBA colour, each channel nominally 0..1 (HDR values above 1 are kept).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  // t is clamped to 0..1.
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Exact comparison of all four channels, so colours that differ by rounding are unequal.
  friend constexpr bool operator==(const Color&, const Color&) = default;
  // Alpha is scaled too: White() * 0.5f is half transparent as well as grey.
  friend Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend Color operator+(const Color& x, const Color& y) {
    // Two opaque colours add up to an alpha of 2.
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
};

}  // namespace tw::platform
