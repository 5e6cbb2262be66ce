#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
class SkinnedMeshRenderer;
}  // namespace tw::platform

namespace tw::player {

// A kind's sound clips and animation names, on the kind's model. The player copies them when it
// takes that kind; the selection preview re-skins a copy through myRenderer.
class AnimalSoundsScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<AnimalSoundsScript>& fields);
  using Clip = std::shared_ptr<const platform::AudioClip>;

  std::string_view TypeName() const override { return "AnimalSoundsScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::SkinnedMeshRenderer> myRenderer;
  std::vector<std::string> idleAnimNames;
  std::vector<std::string> attackAnimNames;
  std::vector<std::string> hitAnimNames;
  std::string pounceAnimName = "Pounce";
  std::string snuggleAnimName = "Snuggle";
  std::string wrestleAnimName = "Wrestle";

  Clip swimSoundClip;
  Clip fastSwimSoundClip;
  Clip deathSoundClip;
  std::vector<Clip> attackSoundClips;
  Clip chewSoundClip;
  Clip splashSoundClip;
  platform::Ref<platform::AudioSource> myAudio;

  bool isRunning = false;
  bool isInWater = false;
  bool isSwimming = false;
  bool isInSnow = false;

  void SetRunState(bool state);
  void SetWaterState(bool state);
  void SetSwimmingState(bool state);
  void SetSnowState(bool state);
  // Animation events of the scene may name these; they have nothing to do here.
  void PlayStepSound() {}
  void PlayFlapSound() {}
  void SetCreepState(bool /*state*/) {}

 private:
  void UpdatePitch();
};

}  // namespace tw::player
