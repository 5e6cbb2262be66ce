#pragma once

#include <string_view>
#include <vector>

namespace tw::window {

// The game's sounds have no recordings: each clip plays as a short tone whose note comes from
// its name, so different sounds stay tellable apart. A voice rises for a few milliseconds and
// fades out over its length; at most kMaxVoices sound at once (the oldest gives way).
class ToneSynth {
 public:
  static constexpr int kMaxVoices = 24;

  explicit ToneSynth(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

  // A note between 220 and about 880 Hz, always the same for a name.
  static float FrequencyOf(std::string_view clip);

  // Volume 0..1 (others clamped, not-a-number is silence); pitch scales the note and shortens the
  // tone, as a faster playback would.
  void Start(std::string_view clip, float volume, float pitch, float seconds);
  // Writes `frames` mono samples in -1..1.
  void Mix(float* out, int frames);
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    float frequency;
    float volume;
    float length;  // seconds
    double phase = 0.0;
    double age = 0.0;
  };
  int sampleRate_;
  std::vector<Voice> voices_;
};

}  // namespace tw::window
