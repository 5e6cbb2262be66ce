#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

enum class SoundStart { Play, OneShot, AtPoint };

// One entry of the audio log: a sound that started, where and how loud.
struct StartedSound {
  SoundStart kind = SoundStart::Play;
  std::string clip;
  Ref<GameObject> source;  // none for a sound at a point
  glm::vec3 position{0.0f};
  float volume = 1.0f;  // the source's volume times the one-shot's scale, before the listener's
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  double time = 0.0;  // real seconds since the scene started
  int64_t frame = 0;
};

}  // namespace tw::platform
