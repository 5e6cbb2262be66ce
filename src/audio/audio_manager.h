#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
}  // namespace tw::platform

namespace tw::audio {

// The world's ambience: muffled under water, slowed down during the pounce's slow motion.
class AudioManager : public platform::Component {
 public:
  static void Describe(platform::FieldList<AudioManager>& fields);
  std::string_view TypeName() const override { return "AudioManager"; }

  std::vector<platform::Ref<platform::AudioSource>> allAmbientAudios;
  platform::Ref<platform::AudioSource> myAudioSource;
  std::vector<int> underWaterAudioIndexes{0, 1, 2, 3};
  // The sky's day and night ambience players; only the first of each is used.
  std::vector<platform::Ref<platform::AudioSource>> myDayScripts;
  std::vector<platform::Ref<platform::AudioSource>> myNightScripts;

  void SetUnderWaterAudio(bool under);
  void SlowTime();
  void NormalTime();

 private:
  // Sets each ambient source's pitch in turn, 0.01 s of game time apart.
  platform::Routine SetAmbientPitch(float pitch);
};

}  // namespace tw::audio
