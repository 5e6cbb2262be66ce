#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/random.h"
#include "platform/scene/component.h"

namespace tw::platform {

// Shakes a camera: an offset, redrawn each frame within ±strength per axis, where strength
// falls from the amplitude to 0 over the duration (decay is the exponent of the fall). The
// camera adds Offset() where it places itself; this component moves nothing. A new shake
// weaker than the one running is ignored.
class CameraShake : public Component {
 public:
  explicit CameraShake(uint64_t seed = 1) : random_(seed) {}

  float amplitude = 0.2f;
  float duration = 0.3f;
  float decay = 1.0f;
  bool ignoreTimeScale = false;

  void Shake() { Shake(amplitude, duration); }
  void Shake(float strength, float seconds);
  void Stop();
  bool IsShaking() const { return left_ > 0.0f; }
  float Strength() const;
  const glm::vec3& Offset() const { return offset_; }

  void Advance(float dt);
  void LateUpdate() override;
  std::string_view TypeName() const override { return "CameraShake"; }

 private:
  Random random_;  // its own: shaking never shifts the game's draws
  float peak_ = 0.0f;
  float length_ = 0.0f;
  float left_ = 0.0f;
  glm::vec3 offset_{0.0f};
};

}  // namespace tw::platform
