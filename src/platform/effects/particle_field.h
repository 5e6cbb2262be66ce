#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace tw::platform {

// A weather particle field (rain, snow) that starts and stops softly: its emission multiplier
// ramps between 0 and 1 over rampTime seconds of game time. It plays until a slow stop has
// brought the multiplier to 0. The front-end emits EmissionRate() particles per second.
class ParticleField : public Component {
 public:
  float emissionRate = 100.0f;  // at full strength
  float rampTime = 2.0f;

  void SlowStart();
  void SlowStop();
  void StartNow();
  void StopNow();
  bool IsPlaying() const { return playing_; }
  bool IsStopping() const { return playing_ && target_ == 0.0f; }
  float EmissionMultiplier() const { return multiplier_; }
  float EmissionRate() const { return emissionRate * multiplier_; }

  void Advance(float dt);
  void Update() override;
  std::string_view TypeName() const override { return "ParticleField"; }

 private:
  float multiplier_ = 0.0f;
  float target_ = 0.0f;
  bool playing_ = false;
};

}  // namespace tw::platform
