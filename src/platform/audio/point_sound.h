#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace tw::platform {

// A one-shot played at a world point, not tied to any object; it lasts its clip's length.
struct PointSound {
  std::shared_ptr<const AudioClip> clip;
  glm::vec3 position{0.0f};
  float volume = 1.0f;
  float elapsed = 0.0f;
  float Duration() const { return clip ? clip->length : 0.0f; }
};

}  // namespace tw::platform
