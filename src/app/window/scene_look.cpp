/*
 * Collects the sky, light, fog and water colours for drawing one view of a scene. From walks the
 * objects once for a sky and a directional light, then fills the look in layers: sky values first,
 * a scene light over the computed sun, then the render settings, and last the water's haze. Later
 * layers replace earlier ones, so their order matters. Numbers from the scene are checked for
 * being finite before they are used.
 */
#include "app/window/scene_look.h"

#include <algorithm>
#include <cmath>

#include "app/window/camera_view.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"

namespace tw::window {
namespace {

// A non-finite channel becomes 0. Values up to 4 pass, which leaves room for colours brighter than
// white.
glm::vec3 Rgb(const platform::Color& c) {
  const glm::vec3 v(c.r, c.g, c.b);
  return glm::clamp(glm::vec3(std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
                              std::isfinite(v.z) ? v.z : 0.0f),
                    glm::vec3(0.0f), glm::vec3(4.0f));
}

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

SceneLook SceneLook::From(const platform::Scene& scene, const CameraView& view) {
  SceneLook look;
  const platform::SkySystem* sky = nullptr;
  const platform::Light* sun = nullptr;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // The first enabled one wins, in the order the scene walks its objects.
    if (!sky) {
      if (auto* s = o.GetComponent<platform::SkySystem>(); s && s->IsEnabled()) sky = s;
    }
    if (!sun) {
      if (auto* l = o.GetComponent<platform::Light>();
          l && l->IsEnabled() && l->type == platform::LightType::Directional) {
        sun = l;
      }
    }
  });
  float intensity = 1.0f;
  if (sky) {
    const platform::WeatherLook& w = sky->weather.Current();
    const glm::vec3 tint = Rgb(w.tint);
    look.skyColor = Rgb(sky->SkyColor()) * tint;
    // Six tenths of the way from the sky's colour to the fog's, so the horizon blends into the
    // distance.
    look.horizonColor = glm::mix(look.skyColor, Rgb(sky->FogColor()) * tint, 0.6f);
    look.cloudColor = Rgb(sky->CloudColor());
    look.ambient = Rgb(sky->AmbientColor()) * 0.55f;
    intensity = Finite(sky->LightIntensity(), 1.0f) * Finite(w.lightMultiplier, 1.0f);
    look.timeOfDay = Finite(sky->TimeOfDay(), 12.0f);
  }
  // The sun crosses from east to west between six and eighteen; the moon takes the night.
  const float angle = (look.timeOfDay - 6.0f) / 12.0f * 3.14159265f;
  float elevation = std::sin(angle);
  const float east = std::cos(angle);
  // At 21 the sine is about -0.71; turned positive, it puts the moon above the horizon.
  if (elevation < 0.0f) elevation = -elevation;
  // The least height of 0.15 keeps the light from lying flat at dawn and dusk, and the fixed z
  // keeps it off the vertical at noon.
  look.sunDirection = glm::normalize(glm::vec3(east, std::max(elevation, 0.15f), 0.35f));
  look.lightColor = glm::vec3(std::clamp(intensity, 0.0f, 2.0f));
  // Replaces the light's colour but not intensity, so the water below still follows the sky.
  if (sun) {
    look.lightColor = Rgb(sun->color) * std::clamp(Finite(sun->intensity, 1.0f), 0.0f, 4.0f);
    // The light shines along its own z axis and the look wants the way towards it, hence the
    // minus. A light that is level or shines upwards leaves the computed direction in place.
    const glm::vec3 d = -(sun->transform.Rotation() * glm::vec3(0, 0, 1));
    if (d.y > 0.05f) look.sunDirection = glm::normalize(d);
  }
  if (const auto* render = scene.GetSystem<platform::RenderSystem>()) {
    const platform::RenderSettings& s = render->settings;
    // The settings' ambient light counts only when no sky supplied one.
    if (!sky) look.ambient = Rgb(s.ambientLight) * std::clamp(Finite(s.ambientIntensity, 1.0f), 0.0f, 4.0f);
    if (s.fog) {
      look.fogKind = s.fogMode == platform::FogMode::Linear        ? kLinear
                     : s.fogMode == platform::FogMode::Exponential ? kExponential
                                                                   : kExponentialSquared;
      look.fogColor = Rgb(s.fogColor);
      look.fogStart = Finite(s.fogStartDistance, 0.0f);
      look.fogEnd = Finite(s.fogEndDistance, 300.0f);
      look.fogDensity = std::max(0.0f, Finite(s.fogDensity, 0.01f));
    }
  }
  // The lower limit keeps the water from going black at night: an intensity of 0 still leaves its
  // green at 0.36 * 0.15 = 0.054.
  const float light = std::clamp(intensity, 0.15f, 1.5f);
  look.waterColor = glm::vec3(0.05f, 0.36f, 0.42f) * light;
  look.underwater = view.position.y < 0.0f;
  // The water's surface is at height 0. Fog set by the scene takes precedence over the haze.
  if (look.underwater && look.fogKind == kNoFog) {
    look.fogKind = kExponential;
    look.fogDensity = kWaterHaze;
    look.fogColor = look.waterColor;
  }
  return look;
}

}  // namespace tw::window
