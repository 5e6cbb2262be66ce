/*
 * Turns the scene's audio state into sound by driving a synthesizer that an SDL callback drains.
 * Open starts the device and two endless background voices; Play, called repeatedly, compares the
 * scene with what it saw last time, then starts, adjusts or stops voices. The callback runs on
 * SDL's audio thread, so once the device is running the synthesizer is touched only under the
 * mutex.
 */
#include "app/window/sound_output.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

// Runs f with the process's stderr on /dev/null: sound libraries print their own lines when
// there is no card or no server, which say nothing a player can act on.
template <class F>
auto Quietly(F&& f) {
  // Flushed before the switch so text already waiting still reaches the real stderr, and again
  // before switching back so text buffered by f does not.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  auto result = f();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return result;
}

constexpr float kAmbienceVolume = 0.45f;
constexpr float kMusicVolume = 0.22f;

}  // namespace

SoundOutput::~SoundOutput() {
  // Closing the device ends the callbacks, which use the synthesizer and the mutex, before those
  // members are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

bool SoundOutput::Open(std::string& why) {
  if (Quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
    why = std::string("no sound system: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Created before the device because the callback dereferences it. The last argument of the open
  // call allows no format changes, so SDL converts if the hardware differs and the synthesizer's
  // 44100 Hz mono floats stay right.
  synth_ = std::make_unique<SoundSynth>(want.freq);
  device_ = Quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); });
  if (!device_) {
    why = std::string("no sound device: ") + SDL_GetError();
    return false;
  }
  // No lock is needed yet: SDL opens a device paused, and the callback first runs after the
  // unpause below.
  ambience_ = synth_->Start("ambient water", kAmbienceVolume * volume_, 1.0f, 0.0f, true);
  music_ = synth_->Start("music", kMusicVolume * volume_, 1.0f, 0.0f, true);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundOutput::SetVolume(float volume) {
  volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
  if (!device_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  synth_->Set(ambience_, kAmbienceVolume * volume_, 1.0f);
  synth_->Set(music_, kMusicVolume * volume_, 1.0f);
}

void SoundOutput::SetPaused(bool paused) {
  if (paused == paused_ || !device_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SoundOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SoundOutput*>(self);
  std::lock_guard<std::mutex> lock(out->mutex_);
  out->synth_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SoundOutput::Play(const platform::Scene& scene) {
  const auto* audio = scene.GetSystem<platform::AudioSystem>();
  if (!audio) return;
  // Another audio system has its own count and sources, so the old count and the loops keyed by
  // the old sources' addresses are dropped.
  if (audio != lastSystem_) {
    lastSystem_ = audio;
    lastCount_ = 0;
    if (device_) {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& [source, voice] : loops_) synth_->Stop(voice);
    }
    loops_.clear();
  }
  const uint64_t count = audio->StartedCount();
  const auto& log = audio->StartedSounds();
  // With a count of 12 now, 9 last time and 64 log entries, 3 are fresh. The log's size caps the
  // number, and a count that went backwards gives 0.
  const uint64_t fresh = std::min<uint64_t>(count - std::min(lastCount_, count), log.size());
  lastCount_ = count;
  if (!device_) return;
  const float listener = audio->ListenerVolume() * volume_;
  // The loops playing now: each source that loops and plays, by its address.
  std::map<const platform::AudioSource*, const platform::AudioSource*> playing;
  std::vector<platform::AudioSource*> found;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    found.clear();
    o.GetComponents(found);
    for (const platform::AudioSource* s : found) {
      if (s->loop && s->clip && !s->mute && s->IsEnabled() && s->IsPlaying() && !s->IsPaused())
        playing[s] = s;
    }
  });
  // Taken only after the walk over the scene, so the audio thread is not held up by it.
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = loops_.begin(); it != loops_.end();) {
    auto p = playing.find(it->first);
    // A voice the synthesizer has already dropped is forgotten here too, and the next pass starts
    // it again if its source still plays.
    if (p == playing.end() || !synth_->IsSounding(it->second)) {
      synth_->Stop(it->second);
      it = loops_.erase(it);
    } else {
      synth_->Set(it->second, p->second->Volume() * listener, p->second->Pitch());
      ++it;
    }
  }
  for (const auto& [key, s] : playing) {
    if (loops_.count(key) == 0) {
      const uint32_t v =
          synth_->Start(s->clip->name, s->Volume() * listener, s->Pitch(), s->clip->length, true);
      // Start returns 0 at zero volume; such a loop is not recorded, so it is tried again on the
      // next call until it is audible.
      if (v) loops_[key] = v;
    }
  }
  for (size_t i = log.size() - static_cast<size_t>(fresh); i < log.size(); ++i) {
    const platform::StartedSound& s = log[i];
    if (s.mute || (s.loop && s.kind == platform::SoundStart::Play)) continue;  // loops are the sources' own
    // Zero makes the synthesizer use the natural length of the sound's family.
    const float seconds = s.audioClip ? s.audioClip->length : 0.0f;
    synth_->Start(s.clip, s.volume * listener, s.pitch, seconds);
  }
}

}  // namespace tw::window
