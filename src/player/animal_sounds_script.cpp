/*
 * Keeps an animal's movement flags and sets the pitch of its audio source from the running one.
 * Each setter stores its flag and works the pitch out afresh, so the calls may repeat or come in
 * any order. Describe binds the clips, names and references to field names, and Methods offers the
 * two empty sound hooks by name.
 */
#include "player/animal_sounds_script.h"

#include "platform/audio/audio_source.h"
#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace tw::player {

const platform::MethodTable& AnimalSoundsScript::Methods() const {
  // Built at the first call and then shared by every instance.
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("PlayStepSound", &AnimalSoundsScript::PlayStepSound);
    t.Add("PlayFlapSound", &AnimalSoundsScript::PlayFlapSound);
  });
  return table;
}

void AnimalSoundsScript::SetRunState(bool state) {
  isRunning = state;
  UpdatePitch();
}

void AnimalSoundsScript::SetWaterState(bool state) {
  isInWater = state;
  UpdatePitch();
}

void AnimalSoundsScript::SetSwimmingState(bool state) {
  isSwimming = state;
  UpdatePitch();
}

void AnimalSoundsScript::SetSnowState(bool state) {
  isInSnow = state;
  UpdatePitch();
}

// A sprinting animal sounds a little higher.
void AnimalSoundsScript::UpdatePitch() {
  // The water, swimming and snow flags do not enter into it. Without an audio source the flag is
  // still stored.
  if (platform::AudioSource* audio = myAudio.Get()) audio->SetPitch(isRunning ? 1.1f : 1.0f);
}

// The four state flags are left out: they start false and change through the setters.
void AnimalSoundsScript::Describe(platform::FieldList<AnimalSoundsScript>& f) {
  f.Add("myRenderer", &AnimalSoundsScript::myRenderer);
  f.Add("idleAnimNames", &AnimalSoundsScript::idleAnimNames);
  f.Add("attackAnimNames", &AnimalSoundsScript::attackAnimNames);
  f.Add("hitAnimNames", &AnimalSoundsScript::hitAnimNames);
  f.Add("pounceAnimName", &AnimalSoundsScript::pounceAnimName);
  f.Add("snuggleAnimName", &AnimalSoundsScript::snuggleAnimName);
  f.Add("wrestleAnimName", &AnimalSoundsScript::wrestleAnimName);
  f.Add("swimSoundClip", &AnimalSoundsScript::swimSoundClip);
  f.Add("fastSwimSoundClip", &AnimalSoundsScript::fastSwimSoundClip);
  f.Add("deathSoundClip", &AnimalSoundsScript::deathSoundClip);
  f.Add("attackSoundClips", &AnimalSoundsScript::attackSoundClips);
  f.Add("chewSoundClip", &AnimalSoundsScript::chewSoundClip);
  f.Add("splashSoundClip", &AnimalSoundsScript::splashSoundClip);
  f.Add("myAudio", &AnimalSoundsScript::myAudio);
}

}  // namespace tw::player
