/*
 * Runs a clock of the day and derives the sky's colours and light from it. Advance steps the clock
 * from one sunrise or sunset to the next, firing each event, then advances the weather and
 * refreshes. The checked hours from Hours feed all the day and night calculations. Results are
 * stored by Refresh, so a changed gradient or hour shows only after the next Refresh, which Update
 * brings about.
 */
#include "platform/sky/sky_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::platform {

namespace {

constexpr int kMaxEventsPerStep = 64;  // a runaway step (absurd day length) fires no flood

// fmod keeps the sign, so -1 becomes 23. A tiny negative can round to exactly 24 once 24 is added,
// and that becomes 0.
float Wrap24(double h) {
  double w = std::fmod(h, 24.0);
  if (w < 0.0) w += 24.0;
  if (w >= 24.0) w = 0.0;
  return static_cast<float>(w);
}

Gradient ThreeKeys(Color a, Color b, Color c) {
  return Gradient({{a, 0.0f}, {b, 0.5f}, {c, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

}  // namespace

SkySystem::SkySystem() {
  // A plain default sky; scene data replaces it.
  daySkyGradient = ThreeKeys({0.9f, 0.6f, 0.4f}, {0.4f, 0.65f, 1.0f}, {0.9f, 0.5f, 0.35f});
  dayAmbientGradient = ThreeKeys({0.6f, 0.5f, 0.45f}, {0.8f, 0.8f, 0.8f}, {0.6f, 0.45f, 0.4f});
  dayCloudGradient = ThreeKeys({1.0f, 0.8f, 0.7f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.75f, 0.6f});
  dayFogGradient = ThreeKeys({0.8f, 0.7f, 0.6f}, {0.7f, 0.8f, 0.9f}, {0.8f, 0.6f, 0.5f});
  nightSkyGradient = ThreeKeys({0.2f, 0.15f, 0.3f}, {0.02f, 0.03f, 0.1f}, {0.2f, 0.15f, 0.3f});
  nightAmbientGradient = ThreeKeys({0.2f, 0.2f, 0.3f}, {0.08f, 0.1f, 0.18f}, {0.2f, 0.2f, 0.3f});
  nightCloudGradient = ThreeKeys({0.35f, 0.3f, 0.4f}, {0.15f, 0.15f, 0.2f}, {0.35f, 0.3f, 0.4f});
  nightFogGradient = ThreeKeys({0.2f, 0.2f, 0.3f}, {0.05f, 0.06f, 0.12f}, {0.2f, 0.2f, 0.3f});
  // Gives the colour getters real values before Start has run.
  Refresh();
}

void SkySystem::Hours(float& rise, float& set) const {
  rise = sunriseHour;
  set = sunsetHour;
  // One bad value replaces the pair. The day must fit between two midnights, so sunrise 20 with
  // sunset 4 also falls back.
  if (!std::isfinite(rise) || !std::isfinite(set) || rise < 0.0f || set > 24.0f || !(rise < set)) {
    rise = 6.0f;
    set = 18.0f;
  }
}

void SkySystem::SetTimeOfDay(float hours) {
  hours_ = std::isfinite(hours) ? Wrap24(hours) : 0.0f;
  Refresh();
}

void SkySystem::Update() { Advance(scene.time.deltaTime); }

void SkySystem::Advance(float dt) {
  if (std::isfinite(dt) && dt > 0.0f && std::isfinite(dayLength) && dayLength > 0.0f) {
    float rise = 0.0f;
    float set = 0.0f;
    Hours(rise, set);
    // With a 25-minute day, 62.5 seconds are 62.5 / 1500 * 24 = 1 hour.
    double remaining = static_cast<double>(dt) / (static_cast<double>(dayLength) * 60.0) * 24.0;
    double now = hours_;
    int fired = 0;
    // From 5:00 with 14 hours to run: sunrise after 1, sunset after 12 more, and the last hour
    // ends at 19:00.
    while (remaining > 0.0 && fired < kMaxEventsPerStep) {
      // The next event strictly after now.
      double toRise = rise - now;
      // A distance of zero counts as a full day, so the event just fired does not fire again at
      // once.
      if (toRise <= 0.0) toRise += 24.0;
      double toSet = set - now;
      if (toSet <= 0.0) toSet += 24.0;
      const bool riseFirst = toRise < toSet;
      const double gap = riseFirst ? toRise : toSet;
      if (remaining < gap) {
        now += remaining;
        remaining = 0.0;
        break;
      }
      remaining -= gap;
      now = riseFirst ? rise : set;
      hours_ = static_cast<float>(now);
      ++fired;
      // Clock and colours are brought to the event's hour first, so listeners see the sky as it is
      // then.
      Refresh();
      (riseFirst ? sunrise : sunset).Fire();
      now = hours_;  // a listener may have moved the clock
    }
    // If the event limit ended the loop, the remaining time is added here in one jump without
    // events.
    hours_ = Wrap24(now + remaining);
  }
  // Runs even when dayLength has stopped the clock.
  weather.Advance(std::isfinite(dt) ? dt : 0.0f);
  Refresh();
}

bool SkySystem::IsDay() const {
  float rise = 0.0f;
  float set = 0.0f;
  Hours(rise, set);
  // The sunrise hour counts as day and the sunset hour as night.
  return hours_ >= rise && hours_ < set;
}

float SkySystem::PhaseProgress() const {
  float rise = 0.0f;
  float set = 0.0f;
  Hours(rise, set);
  if (IsDay()) return (hours_ - rise) / (set - rise);
  float sinceSet = hours_ - set;
  // Night crosses midnight: with sunset at 18 and sunrise at 6, 3:00 gives -15 + 24 = 9 hours, and
  // 9 / 12 = 0.75.
  if (sinceSet < 0.0f) sinceSet += 24.0f;
  const float night = 24.0f - (set - rise);
  return night > 0.0f ? std::clamp(sinceSet / night, 0.0f, 1.0f) : 0.0f;
}

float SkySystem::DayWeight() const {
  float rise = 0.0f;
  float set = 0.0f;
  Hours(rise, set);
  // Twilight is capped at the length of the day, so the two blends meet at midday at most and do
  // not overlap.
  const float half = std::isfinite(twilightHours) ? std::clamp(twilightHours, 0.0f, set - rise) * 0.5f : 0.0f;
  // Hours into the day from its nearer edge; negative at night.
  float inside = 0.0f;
  if (IsDay()) {
    inside = std::min(hours_ - rise, set - hours_);
  } else {
    float toRise = rise - hours_;
    if (toRise < 0.0f) toRise += 24.0f;
    float sinceSet = hours_ - set;
    if (sinceSet < 0.0f) sinceSet += 24.0f;
    inside = -std::min(toRise, sinceSet);
  }
  if (half <= 0.0f) return IsDay() ? 1.0f : 0.0f;
  // With one hour of twilight the weight is 0.5 at sunrise, 0.75 a quarter of an hour later and 1
  // after half an hour.
  return std::clamp(0.5f + inside / (2.0f * half), 0.0f, 1.0f);
}

void SkySystem::Refresh() {
  const float t = PhaseProgress();
  const bool day = IsDay();
  skyColor_ = (day ? daySkyGradient : nightSkyGradient).Evaluate(t);
  ambientColor_ = (day ? dayAmbientGradient : nightAmbientGradient).Evaluate(t);
  cloudColor_ = (day ? dayCloudGradient : nightCloudGradient).Evaluate(t);
  fogColor_ = (day ? dayFogGradient : nightFogGradient).Evaluate(t);
  // Only the light uses the twilight blend; the colours above switch gradients right at sunrise
  // and sunset.
  const float k = DayWeight();
  lightIntensity_ = nightLightIntensity + (dayLightIntensity - nightLightIntensity) * k;
}

}  // namespace tw::platform
