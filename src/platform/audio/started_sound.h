#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

enum class SoundStart { Play, OneShot, AtPoint };

// One entry of the audio log: a sound that started, where and how loud.
struct StartedSound {
  SoundStart kind = SoundStart::Play;
  // The clip's name, a view of audioClip's own: the entry (and every copy of it) holds the clip,
  // so the name stays valid, and logging a sound copies no text.
  std::string_view clip;
  std::shared_ptr<const AudioClip> audioClip;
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
