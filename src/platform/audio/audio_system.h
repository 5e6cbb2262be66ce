#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/point_sound.h"
#include "platform/audio/started_sound.h"
#include "platform/audio/started_sound_log.h"
#include "platform/core/slot_list.h"
#include "platform/scene/frame_system.h"

namespace tw::platform {

class AudioSource;
class Scene;

// The scene's sound state: the clips by name, the listener's master volume, the one-shots
// playing at world points and a log of every sound started, which tests and the front-end
// read. At the start of each frame it advances every enabled source on an active object and
// every point sound by the frame's real time.
class AudioSystem : public FrameSystem {
 public:
  static constexpr size_t kLogSize = StartedSoundLog::kCapacity;  // the log keeps the latest entries

  explicit AudioSystem(Scene& scene);
  // The scene's audio system, added on first use.
  static AudioSystem& Of(Scene& scene);

  // Clips. Adding a name again replaces the clip for later look-ups; holders keep the old one.
  std::shared_ptr<const AudioClip> AddClip(std::string name, float length);
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;  // null when unknown

  void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position, float volume = 1.0f);
  const std::vector<PointSound>& PointSounds() const { return pointSounds_; }  // still sounding

  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped to 0..1; NaN is ignored

  const StartedSoundLog& StartedSounds() const { return log_; }
  uint64_t StartedCount() const { return startedCount_; }  // ever, including entries dropped from the log
  void ClearLog() { log_.clear(); }

  void BeginFrame() override;
  size_t SourceCount() const { return sources_.Count(); }

 private:
  friend class AudioSource;
  void Add(AudioSource& source);
  void Record(StartedSound entry);

  Scene& scene_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<PointSound> pointSounds_;
  StartedSoundLog log_;
  uint64_t startedCount_ = 0;
  float listenerVolume_ = 1.0f;
  SlotList<AudioSource> sources_;
};

}  // namespace tw::platform
