/*
 * Blends the weather look from where it stands toward the one given by the chosen atmosphere and
 * cloud presets. A setter stores the choice and starts a fade from current_; Advance moves
 * current_ along it, and Snap ends it. The target is worked out afresh at each step, so presets
 * edited during a fade show in it, while an edit made at rest waits for the next change or Snap.
 */
#include "platform/sky/sky_weather.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// A value past the end of the table reads entry 0 (Clear or None) instead of running off the
// array.
template <class E, size_t N>
size_t Index(E e) {
  auto i = static_cast<size_t>(e);
  return i < N ? i : 0;
}
}  // namespace

WeatherLook WeatherLook::Lerp(const WeatherLook& a, const WeatherLook& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  WeatherLook o;
  o.fogDensity = Mix(a.fogDensity, b.fogDensity, t);
  o.haze = Mix(a.haze, b.haze, t);
  o.lightMultiplier = Mix(a.lightMultiplier, b.lightMultiplier, t);
  o.tint = Color::Lerp(a.tint, b.tint, t);
  o.cloudCoverage = Mix(a.cloudCoverage, b.cloudCoverage, t);
  o.cloudDarkness = Mix(a.cloudDarkness, b.cloudDarkness, t);
  return o;
}

SkyWeather::SkyWeather() {
  presets[static_cast<size_t>(Atmosphere::Clear)] = {0.0f, 0.0f, 1.0f, Color::White()};
  presets[static_cast<size_t>(Atmosphere::Storm)] = {0.35f, 0.6f, 0.45f, Color(0.55f, 0.58f, 0.65f, 1.0f)};
  presets[static_cast<size_t>(Atmosphere::Dust)] = {0.5f, 0.8f, 0.7f, Color(0.9f, 0.92f, 0.95f, 1.0f)};
  presets[static_cast<size_t>(Atmosphere::Fog)] = {0.85f, 0.3f, 0.8f, Color(0.8f, 0.82f, 0.85f, 1.0f)};
  clouds[static_cast<size_t>(CloudCover::None)] = {0.0f, 0.0f};
  clouds[static_cast<size_t>(CloudCover::Few)] = {0.2f, 0.05f};
  clouds[static_cast<size_t>(CloudCover::Scattered)] = {0.45f, 0.1f};
  clouds[static_cast<size_t>(CloudCover::Broken)] = {0.7f, 0.3f};
  clouds[static_cast<size_t>(CloudCover::Overcast)] = {1.0f, 0.6f};
  // Must come after the presets are filled, since it copies them into current_: a new object shows
  // Clear with Scattered clouds, coverage 0.45.
  Snap();
}

WeatherLook SkyWeather::Target() const {
  const AtmospherePreset& a = presets[Index<Atmosphere, 4>(atmosphere_)];
  const CloudPreset& c = clouds[Index<CloudCover, 5>(cloudCover_)];
  WeatherLook t;
  t.fogDensity = a.fogDensity;
  t.haze = a.haze;
  t.lightMultiplier = a.lightMultiplier;
  t.tint = a.tint;
  t.cloudCoverage = c.coverage;
  t.cloudDarkness = c.darkness;
  return t;
}

void SkyWeather::SetAtmosphere(Atmosphere a) {
  atmosphere_ = static_cast<size_t>(a) < presets.size() ? a : Atmosphere::Clear;
  BeginFade();
}

void SkyWeather::SetCloudCover(CloudCover c) {
  cloudCover_ = static_cast<size_t>(c) < clouds.size() ? c : CloudCover::None;
  BeginFade();
}

void SkyWeather::Set(Atmosphere a, CloudCover c) {
  SetAtmosphere(a);
  SetCloudCover(c);
}

void SkyWeather::Snap() {
  current_ = Target();
  fading_ = false;
}

void SkyWeather::BeginFade() {
  // Starting from the look shown now, not from the old target, keeps a change made in mid-fade
  // from jumping.
  start_ = current_;
  fadeElapsed_ = 0.0f;
  // An infinite or NaN fadeTime counts as 0, which snaps.
  fadeLength_ = std::isfinite(fadeTime) ? fadeTime : 0.0f;
  if (fadeLength_ <= 0.0f) {
    Snap();
    return;
  }
  fading_ = true;
}

void SkyWeather::Advance(float dt) {
  // The negated comparison turns away NaN as well as zero and negative steps.
  if (!fading_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
  fadeElapsed_ += dt;
  if (fadeElapsed_ >= fadeLength_) {
    Snap();
    return;
  }
  // Five seconds into a ten-second fade from Clear to Storm, fogDensity is half of 0.35, or 0.175.
  current_ = WeatherLook::Lerp(start_, Target(), fadeElapsed_ / fadeLength_);
}

}  // namespace tw::platform
