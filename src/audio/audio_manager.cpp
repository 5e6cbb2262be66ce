/*
 * Sets the volume and pitch of the ambient sources. SetUnderWaterAudio changes volumes at once,
 * while SlowTime and NormalTime start the same named routine, which walks the list and changes one
 * pitch at a time. Sources whose reference gives null are skipped throughout.
 */
#include "audio/audio_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/data/field_list.h"

namespace tw::audio {

void AudioManager::Describe(platform::FieldList<AudioManager>& f) {
  f.Add("allAmbientAudios", &AudioManager::allAmbientAudios);
  f.Add("myAudioSource", &AudioManager::myAudioSource);
  f.Add("underWaterAudioIndexes", &AudioManager::underWaterAudioIndexes);
  f.Add("myDayScripts", &AudioManager::myDayScripts);
  f.Add("myNightScripts", &AudioManager::myNightScripts);
}

void AudioManager::SetUnderWaterAudio(bool under) {
  const float volume = under ? 0.1f : 0.4f;
  for (int i : underWaterAudioIndexes) {
    // The default indexes 0 to 3 can reach past a shorter list, so those outside it are skipped.
    if (i < 0 || static_cast<size_t>(i) >= allAmbientAudios.size()) continue;
    if (platform::AudioSource* s = allAmbientAudios[static_cast<size_t>(i)].Get()) s->SetVolume(volume);
  }
  if (!myDayScripts.empty()) {
    if (platform::AudioSource* s = myDayScripts.front().Get()) s->SetVolume(volume);
  }
  if (!myNightScripts.empty()) {
    if (platform::AudioSource* s = myNightScripts.front().Get()) s->SetVolume(volume);
  }
}

void AudioManager::SlowTime() {
  if (platform::AudioSource* s = myAudioSource.Get()) s->Play();
  StopRoutine("SetAmbientPitch");
  StartRoutine("SetAmbientPitch", SetAmbientPitch(0.1f));
}

void AudioManager::NormalTime() {
  // A slowdown still working through the list would otherwise go on setting 0.1 on sources after
  // this routine had reset them.
  StopRoutine("SetAmbientPitch");
  StartRoutine("SetAmbientPitch", SetAmbientPitch(1.0f));
}

platform::Routine AudioManager::SetAmbientPitch(float pitch) {
  // The size is read again after each wait, so the list may change length in between.
  for (size_t i = 0; i < allAmbientAudios.size(); ++i) {
    if (platform::AudioSource* s = allAmbientAudios[i].Get()) s->SetPitch(pitch);
    co_await platform::WaitSeconds{0.01f};
  }
}

}  // namespace tw::audio
