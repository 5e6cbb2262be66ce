#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
}  // namespace tw::platform

namespace tw::audio {

class AudioManager;

// The manager's sound: volume fades, the boss battle music and the positional effect sounds.
class Audio : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Audio>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Audio>& methods);

  explicit Audio(core::SimManager& manager) : SimModule(manager) {}

  platform::Ref<platform::AudioSource> myAudioSource;  // the music
  std::vector<std::string> bossMusicLoops;
  platform::Ref<platform::AudioSource> iceHitSound;
  platform::Ref<platform::AudioSource> iceBreakSound;
  std::vector<std::string> plantRustleSoundClips;
  platform::Ref<AudioManager> myAudioManager;

  // The fades as routines; start them on the manager with StartFade, which first stops any
  // other fade of the same source (two fades on one source would fight over its volume forever).
  platform::Routine SoftStartAudio(platform::Ref<platform::AudioSource> source);
  platform::Routine SoftStopAudio(platform::Ref<platform::AudioSource> source, float fadeTime);
  void StartSoftStart(platform::AudioSource& source);
  void StartSoftStop(platform::AudioSource& source, float fadeTime);
  void FadePlayerAudio(platform::AudioSource& source) { StartSoftStop(source, 0.3f); }
  void CancelFadePlayerAudio();
  bool IsFading(const platform::AudioSource& source) const;

  void StartBattleMusic(int musicIndex);
  void EndBattleMusic();

  void PlayIceHitSound(const glm::vec3& position);
  void PlayIceBreakSound(const glm::vec3& position);
  void PlayPlantSound(const glm::vec3& position);

 private:
  struct Fade {
    platform::Ref<platform::AudioSource> source;
    std::string routine;
    bool stopping = false;
  };
  void StopFades(const platform::AudioSource& source);
  void StartFade(platform::AudioSource& source, platform::Routine routine, bool stopping);

  std::vector<Fade> fades_;
  int nextFade_ = 0;
};

}  // namespace tw::audio
