#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "app/window/tone_synth.h"

namespace tw::platform {
class AudioSystem;
}

namespace tw::window {

// Plays what the audio state started, through SDL's audio device: each new entry of the
// scene's sound log becomes a tone at its volume (times the listener's) and pitch.
class SoundOutput {
 public:
  SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  ~SoundOutput();

  // False when no audio device could be opened; the game then plays silently.
  bool Open();
  // The sounds started since the last call (a new scene's log starts over).
  void Play(const platform::AudioSystem& audio);

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::mutex mutex_;
  std::unique_ptr<ToneSynth> synth_;
  const platform::AudioSystem* lastSystem_ = nullptr;
  uint64_t lastCount_ = 0;
};

}  // namespace tw::window
