#pragma once

#include <array>

#include "platform/core/color.h"

namespace tw::platform {

enum class Atmosphere { Clear, Storm, Dust, Fog };
enum class CloudCover { None, Few, Scattered, Broken, Overcast };

// What an atmosphere does to the look of the sky.
struct AtmospherePreset {
  float fogDensity = 0.0f;       // 0..1
  float haze = 0.0f;             // 0..1, dust and rain veil
  float lightMultiplier = 1.0f;  // scales the sun or moon light
  Color tint = Color::White();   // multiplies sky and fog colours
};

// What a cloud cover does.
struct CloudPreset {
  float coverage = 0.0f;  // 0..1 of the sky
  float darkness = 0.0f;  // 0 white clouds .. 1 storm clouds
};

// The blended weather look the renderer reads.
struct WeatherLook {
  float fogDensity = 0.0f;
  float haze = 0.0f;
  float lightMultiplier = 1.0f;
  Color tint = Color::White();
  float cloudCoverage = 0.0f;
  float cloudDarkness = 0.0f;

  static WeatherLook Lerp(const WeatherLook& a, const WeatherLook& b, float t);
  friend bool operator==(const WeatherLook&, const WeatherLook&) = default;
};

// The sky's weather settings: an atmosphere and a cloud cover, each a preset (data), and the
// look blending from where it is toward the chosen presets over fadeTime seconds of game time.
class SkyWeather {
 public:
  SkyWeather();

  float fadeTime = 10.0f;                   // read when a change is made
  std::array<AtmospherePreset, 4> presets;  // by Atmosphere
  std::array<CloudPreset, 5> clouds;        // by CloudCover

  Atmosphere GetAtmosphere() const { return atmosphere_; }
  CloudCover GetCloudCover() const { return cloudCover_; }
  void SetAtmosphere(Atmosphere a);
  void SetCloudCover(CloudCover c);
  void Set(Atmosphere a, CloudCover c);
  // Jumps to the chosen presets at once (scene start).
  void Snap();

  void Advance(float dt);

  const WeatherLook& Current() const { return current_; }
  WeatherLook Target() const;
  bool IsFading() const { return fading_; }

 private:
  void BeginFade();

  Atmosphere atmosphere_ = Atmosphere::Clear;
  CloudCover cloudCover_ = CloudCover::Scattered;
  WeatherLook current_;
  WeatherLook start_;
  float fadeLength_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool fading_ = false;
};

}  // namespace tw::platform
