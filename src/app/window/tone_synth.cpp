/*
 * Turns started sounds into short fading sine tones and mixes them into a mono buffer. Start puts
 * its input in range and appends a voice; Mix moves each voice's phase and age on and drops those
 * that have ended. Nothing is locked here, so a caller using both from different threads must
 * guard them.
 */
#include "app/window/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tw::window {

float ToneSynth::FrequencyOf(std::string_view clip) {
  uint32_t h = 2166136261u;
  for (unsigned char c : clip) h = (h ^ c) * 16777619u;
  const int semitone = static_cast<int>(h % 25u);  // two octaves
  // Semitone 0 is 220 Hz, 12 is 440 and 24 is 880.
  return 220.0f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
}

void ToneSynth::Start(std::string_view clip, float volume, float pitch, float seconds) {
  if (!std::isfinite(volume) || volume <= 0.0f) return;
  if (!std::isfinite(pitch) || pitch <= 0.01f) pitch = 1.0f;
  pitch = std::min(pitch, 4.0f);
  if (!std::isfinite(seconds) || seconds <= 0.0f) seconds = 0.25f;
  // Voices are kept in starting order, so the front one is the oldest.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(
      {FrequencyOf(clip) * pitch, std::min(volume, 1.0f), std::clamp(seconds / pitch, 0.05f, 1.5f)});
}

void ToneSynth::Mix(float* out, int frames) {
  const double dt = 1.0 / sampleRate_;
  for (int i = 0; i < frames; ++i) out[i] = 0.0f;
  for (Voice& v : voices_) {
    for (int i = 0; i < frames && v.age < v.length; ++i) {
      const double attack = std::min(1.0, v.age / 0.008);
      // The exponential alone would end at e^-4, about 0.018, and click; the linear factor takes
      // the tone down to zero.
      const double fade = std::exp(-4.0 * v.age / v.length) * (1.0 - v.age / v.length);
      const double s = std::sin(v.phase) + 0.3 * std::sin(2.0 * v.phase);
      out[i] += static_cast<float>(s * attack * fade * v.volume * 0.25);
      v.phase += 2.0 * 3.14159265358979 * v.frequency * dt;
      // Both sines repeat over a full turn, so taking one off is not heard and keeps the phase
      // small.
      if (v.phase > 2.0 * 3.14159265358979) v.phase -= 2.0 * 3.14159265358979;
      v.age += dt;
    }
  }
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.age >= v.length; }),
      voices_.end());
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace tw::window
