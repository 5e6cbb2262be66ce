#pragma once

#include <string_view>
#include "platform/data/field_list.h"

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/sky/gradient.h"
#include "platform/sky/sky_event.h"
#include "platform/sky/sky_weather.h"

namespace tw::platform {

// The sky and time of day: a clock in hours (0..24) that runs with scaled game time, one full
// day taking dayLength minutes; sunrise and sunset events; day and night gradients for sky,
// ambient light, clouds and fog; day and night light intensities; and the weather settings.
//
// The day gradients span sunrise (t = 0) to sunset (t = 1), the night gradients sunset to the
// next sunrise. The light intensity blends between night and day over twilightHours centred on
// sunrise and sunset. The weather's look is kept apart (weather.Current()); the front-end
// combines the two when it draws. Headless, all of it is exact state.
class SkySystem : public Component {
 public:
  static void Describe(FieldList<SkySystem>& f) {
    f.Add("dayLength", &SkySystem::dayLength);
    f.Add("dayLightIntensity", &SkySystem::dayLightIntensity);
    f.Add("nightLightIntensity", &SkySystem::nightLightIntensity);
  }

  SkySystem();

  // Settable.
  float dayLength = 25.0f;  // minutes of game time per day; 0 or less stops the clock
  float sunriseHour = 6.0f;
  float sunsetHour = 18.0f;
  float twilightHours = 1.0f;
  float dayLightIntensity = 1.0f;
  float nightLightIntensity = 0.25f;
  // Held by value: replacing one never changes a gradient held elsewhere.
  Gradient daySkyGradient, dayAmbientGradient, dayCloudGradient, dayFogGradient;
  Gradient nightSkyGradient, nightAmbientGradient, nightCloudGradient, nightFogGradient;
  SkyWeather weather;

  // Each fires once per passage of its hour, to every listener.
  SkyEvent sunrise;
  SkyEvent sunset;

  float TimeOfDay() const { return hours_; }
  // Jumps the clock (wrapped into 0..24); a jump is not a passage and fires no event.
  void SetTimeOfDay(float hours);
  // Runs the clock by dt game seconds, firing the events passed on the way, then refreshes.
  void Advance(float dt);
  bool IsDay() const;
  // 0 at sunrise .. 1 at sunset by day; 0 at sunset .. 1 at sunrise by night.
  float PhaseProgress() const;

  // Recomputes the current colours and light from the clock and the gradients.
  void Refresh();
  const Color& SkyColor() const { return skyColor_; }
  const Color& AmbientColor() const { return ambientColor_; }
  const Color& CloudColor() const { return cloudColor_; }
  const Color& FogColor() const { return fogColor_; }
  float LightIntensity() const { return lightIntensity_; }

  void Start() override { Refresh(); }
  void Update() override;
  std::string_view TypeName() const override { return "SkySystem"; }

 private:
  // Sunrise and sunset as used: scene data that makes no sense falls back to 6 and 18.
  void Hours(float& rise, float& set) const;
  float DayWeight() const;

  float hours_ = 12.0f;
  Color skyColor_, ambientColor_, cloudColor_, fogColor_;
  float lightIntensity_ = 1.0f;
};

}  // namespace tw::platform
