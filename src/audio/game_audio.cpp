/*
 * Plays battle music and positioned effects, and fades sources in and out. A fade is a routine run
 * by sim that moves the volume in small steps; fades_ records which routine works on which source,
 * so that a new fade replaces the old one and a fade can be called off. Battle music relies on
 * this: ending it begins a fade-out, and a fight that starts meanwhile takes the same music back
 * to full volume.
 */
#include "audio/game_audio.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/sim_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/data/field_list.h"
#include "platform/scene/scene.h"

namespace tw::audio {

// The strings are independent of the C++ names, so renaming a member leaves the name it is
// registered under unchanged.
void Audio::Describe(platform::FieldList<Audio>& f) {
  f.Add("myAudioSource", &Audio::myAudioSource);
  f.Add("bossMusicLoops", &Audio::bossMusicLoops);
  f.Add("iceHitSound", &Audio::iceHitSound);
  f.Add("iceBreakSound", &Audio::iceBreakSound);
  f.Add("plantRustleSoundClips", &Audio::plantRustleSoundClips);
  f.Add("myAudioManager", &Audio::myAudioManager);
}

// Raises the volume from wherever it is, so silence to full takes about 100 steps; it does not
// start playback. The reference is resolved anew after each wait because the source may have gone
// in the meantime, which ends the routine.
platform::Routine Audio::SoftStartAudio(platform::Ref<platform::AudioSource> source) {
  while (platform::AudioSource* s = source.Get()) {
    if (s->Volume() >= 1.0f) break;
    s->SetVolume(s->Volume() + 0.01f);
    co_await platform::WaitSeconds{0.001f};
  }
}

// The fade time sets the step: 1 lowers the volume by 0.01 a pass, 2 by 0.005. The source is left
// stopped at a volume near zero, so whoever plays it next must raise the volume again.
platform::Routine Audio::SoftStopAudio(platform::Ref<platform::AudioSource> source, float fadeTime) {
  // A fade of no length stops at once rather than dividing by zero.
  const float step = fadeTime > 0.0f ? 0.01f / fadeTime : 1.0f;
  while (platform::AudioSource* s = source.Get()) {
    if (s->Volume() <= 0.01f) {
      s->Stop();
      break;
    }
    s->SetVolume(s->Volume() - step);
    co_await platform::WaitSeconds{0.001f};
  }
}

void Audio::StopFades(const platform::AudioSource& source) {
  for (auto it = fades_.begin(); it != fades_.end();) {
    // Entries whose source no longer exists are cleared out along the way.
    if (it->source.Get() == &source || !it->source) {
      sim.StopRoutine(it->routine);
      it = fades_.erase(it);
    } else {
      ++it;
    }
  }
}

// The source's earlier fade is stopped first; otherwise a fade-in and a fade-out could pull the
// same volume in opposite directions.
void Audio::StartFade(platform::AudioSource& source, platform::Routine routine, bool stopping) {
  StopFades(source);
  // Finished fades leave their entry behind; drop those first.
  fades_.erase(std::remove_if(fades_.begin(), fades_.end(),
                              [this](const Fade& f) { return !sim.IsRoutineRunning(f.routine); }),
               fades_.end());
  Fade fade{source, "Fade" + std::to_string(nextFade_++), stopping};
  // The name is copied because the entry is moved into the list before the routine starts. The
  // counter gives each fade its own name, so stopping one leaves the others running.
  const std::string name = fade.routine;
  fades_.push_back(std::move(fade));
  sim.StartRoutine(name, std::move(routine));
}

void Audio::StartSoftStart(platform::AudioSource& source) {
  StartFade(source, SoftStartAudio(source), false);
}

void Audio::StartSoftStop(platform::AudioSource& source, float fadeTime) {
  StartFade(source, SoftStopAudio(source, fadeTime), true);
}

// Ends the fades of all sources, not just the music's. Volumes stay where they had got to, and a
// source that was fading out is not stopped.
void Audio::CancelFadePlayerAudio() {
  for (const Fade& f : fades_) sim.StopRoutine(f.routine);
  fades_.clear();
}

bool Audio::IsFading(const platform::AudioSource& source) const {
  return std::any_of(fades_.begin(), fades_.end(), [&](const Fade& f) {
    return f.source.Get() == &source && sim.IsRoutineRunning(f.routine);
  });
}

// The index is ignored: the loop is picked at random. Music that is already playing is kept, not
// restarted.
void Audio::StartBattleMusic(int /*musicIndex*/) {
  if (!myAudioSource) myAudioSource = sim.gameObject.GetComponent<platform::AudioSource>();
  platform::AudioSource* music = myAudioSource.Get();
  if (!music) return;
  if (music->IsPlaying()) {
    // A new fight while the last one's music fades out keeps the music: the fade is called off.
    if (IsFading(*music)) {
      StopFades(*music);
      music->SetVolume(1.0f);
    }
    return;
  }
  // An empty list would make the upper bound of the random pick -1.
  if (bossMusicLoops.empty()) return;
  const int i = sim.scene.random.Range(0, static_cast<int>(bossMusicLoops.size()) - 1);
  music->clip = platform::AudioSystem::Of(sim.scene).FindClip(bossMusicLoops[static_cast<size_t>(i)]);
  // An earlier fade-out may have left the volume near zero.
  music->SetVolume(1.0f);
  music->Play();
}

void Audio::EndBattleMusic() {
  // The music still counts as playing while it fades. Calling this again replaces the fade with
  // one from the current volume.
  if (platform::AudioSource* music = myAudioSource.Get()) StartSoftStop(*music, 1.0f);
}

void Audio::PlayIceHitSound(const glm::vec3& position) {
  if (platform::AudioSource* s = iceHitSound.Get()) {
    // One source serves every hit, so it is moved to the new place before it plays.
    s->transform.SetPosition(position);
    s->Play();
  }
}

void Audio::PlayIceBreakSound(const glm::vec3& position) {
  if (platform::AudioSource* s = iceBreakSound.Get()) {
    s->transform.SetPosition(position);
    s->Play();
  }
}

void Audio::PlayPlantSound(const glm::vec3& position) {
  if (plantRustleSoundClips.empty()) return;
  const int i = sim.scene.random.Range(0, static_cast<int>(plantRustleSoundClips.size()) - 1);
  auto& system = platform::AudioSystem::Of(sim.scene);
  // A name that finds no clip stays silent.
  if (auto clip = system.FindClip(plantRustleSoundClips[static_cast<size_t>(i)]))
    system.PlayClipAtPoint(clip, position);
}

void Audio::AddMethods(core::ModuleMethods<Audio>& m) {
  m.Add("EndBattleMusic", &Audio::EndBattleMusic);
  m.Add("CancelFadePlayerAudio", &Audio::CancelFadePlayerAudio);
}

}  // namespace tw::audio
