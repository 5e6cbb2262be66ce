/*
 * Opens a mono float SDL device and feeds it from a ToneSynth, into which Play puts the sounds
 * newly started in the scene's audio log. SDL runs Callback on its own thread while the game calls
 * Play, so mutex_ guards the synth between them.
 */
#include "app/window/sound_output.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/audio/audio_system.h"

namespace tw::window {

SoundOutput::~SoundOutput() {
  // Closing ends the callbacks before the mutex and the synth they use are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

bool SoundOutput::Open() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Must exist before the device is unpaused, because Callback uses it without a null test.
  synth_ = std::make_unique<ToneSynth>(want.freq);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SoundOutput*>(self);
  std::lock_guard<std::mutex> lock(out->mutex_);
  out->synth_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SoundOutput::Play(const platform::AudioSystem& audio) {
  if (&audio != lastSystem_) {
    lastSystem_ = &audio;
    lastCount_ = 0;
  }
  const uint64_t count = audio.StartedCount();
  const auto& log = audio.StartedSounds();
  // New entries are taken from the log's end, and no more than it holds: lastCount_ 10, count 14
  // and 3 entries give 3. A count that went back gives 0.
  const uint64_t fresh = std::min<uint64_t>(count - std::min(lastCount_, count), log.size());
  lastCount_ = count;
  if (!device_ || fresh == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = log.size() - static_cast<size_t>(fresh); i < log.size(); ++i) {
    const platform::StartedSound& s = log[i];
    if (s.mute) continue;
    const auto clip = audio.FindClip(s.clip);
    float seconds = clip ? clip->length : 0.25f;
    float volume = s.volume * audio.ListenerVolume();
    // A loop would drone on as a tone: it sounds once, softly.
    if (s.loop) {
      seconds = 1.0f;
      volume *= 0.4f;
    }
    synth_->Start(s.clip, volume, s.pitch, seconds);
  }
}

}  // namespace tw::window
