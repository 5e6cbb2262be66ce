#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/random.h"
#include "platform/scene/component.h"

namespace tw::platform {

// Lightning: a strike is a flash at a point whose intensity falls from peakIntensity to 0 over
// flashDuration (quadratically: a bright crack, a soft tail). Strikes come by call, or, while
// autoStrike is on, at random intervals within strikeRadius of the object (level with it).
class LightningStrike : public Component {
 public:
  explicit LightningStrike(uint64_t seed = 1) : random_(seed) {}

  float peakIntensity = 1.0f;
  float flashDuration = 0.4f;
  float minInterval = 3.0f;
  float maxInterval = 10.0f;
  float strikeRadius = 50.0f;
  std::function<void(const glm::vec3&)> onStrike;  // thunder, light flash

  bool AutoStrike() const { return autoStrike_; }
  void SetAutoStrike(bool on);

  void Strike(const glm::vec3& position);
  bool IsFlashing() const { return age_ < flashDuration; }
  float Intensity() const;
  const glm::vec3& StrikePosition() const { return position_; }

  void Advance(float dt);
  void Update() override;
  std::string_view TypeName() const override { return "LightningStrike"; }

 private:
  void DrawNextWait();
  Random random_;  // its own: strikes never shift the game's draws
  bool autoStrike_ = false;
  float untilNext_ = 0.0f;
  float age_ = 1e9f;
  glm::vec3 position_{0.0f};
};

}  // namespace tw::platform
