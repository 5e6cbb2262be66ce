#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/window/sound_synth.h"

namespace tw::platform {
class AudioSource;
class AudioSystem;
class Scene;
}  // namespace tw::platform

namespace tw::window {

// Plays what the audio state does through SDL's audio device: each new one-shot of the scene's
// sound log is synthesized by its family at its volume (times the listener's) and pitch; every
// looping source that plays sounds as long as it plays, following its volume (so the game's
// fades are heard) and pitch. Under it, the window's own ambience of water and a quiet pad of
// music, each fading in. Paused, the device stops.
class SoundOutput {
 public:
  SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  ~SoundOutput();

  // False with the reason when there is no sound device; the game then plays silently. The
  // sound libraries' own complaints (no card, no server) are kept off the terminal.
  bool Open(std::string& why);
  void SetVolume(float volume);  // 0..1, the settings' master volume
  void SetPaused(bool paused);
  // The sounds started since the last call and the loops now playing (a new scene starts over).
  void Play(const platform::Scene& scene);

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  bool paused_ = false;
  float volume_ = 1.0f;
  std::mutex mutex_;
  std::unique_ptr<SoundSynth> synth_;
  const platform::AudioSystem* lastSystem_ = nullptr;
  uint64_t lastCount_ = 0;
  std::map<const platform::AudioSource*, uint32_t> loops_;
  uint32_t ambience_ = 0;
  uint32_t music_ = 0;
};

}  // namespace tw::window
