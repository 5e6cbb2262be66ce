#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/color.h"

namespace tw::platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: fog, ambient light and the sky tint. Held by the scene's RenderSystem.
struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;  // exponential modes
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity = 1.0f;
  Color skyboxTint{0.5f, 0.5f, 0.5f, 1.0f};

  // How much fog covers a point at this distance from the camera: 0 clear, 1 only fog.
  float FogAmount(float distance) const {
    if (!fog) return 0.0f;
    float clear;
    switch (fogMode) {
      case FogMode::Exponential:
        clear = std::exp(-fogDensity * distance);
        break;
      case FogMode::ExponentialSquared:
        clear = std::exp(-(fogDensity * distance) * (fogDensity * distance));
        break;
      default: {
        const float span = fogEndDistance - fogStartDistance;
        if (!(std::fabs(span) > 1e-6f)) return distance >= fogEndDistance ? 1.0f : 0.0f;
        clear = (fogEndDistance - distance) / span;
        break;
      }
    }
    return std::isfinite(clear) ? 1.0f - std::clamp(clear, 0.0f, 1.0f) : 0.0f;
  }
};

}  // namespace tw::platform
