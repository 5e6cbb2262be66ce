/*
 * Synthesizes sounds from clip names alone, with no recorded samples. Start sorts a name into a
 * family and appends a voice; Mix then runs the voices sample by sample, multiplying the family's
 * waveform from Sample by its envelope from Level, and removes those whose release has ended. A
 * voice's held time steers its life: negative means it loops until Stop, otherwise it is the age
 * at which the release begins. Nothing here locks, so calls from different threads must be
 * serialized by the caller.
 */
#include "app/window/sound_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tw::window {
namespace {

constexpr double kTau = 6.283185307179586;

// A one-pole low-pass: the state moves towards the input by the cut-off's share.
float LowPass(float& state, float input, float cutoff, double dt) {
  // The share depends on the sample step, so a cut-off sounds the same at other sample rates. At
  // 44100 Hz, 3500 Hz moves the state about 39% of the way per sample.
  const float k = static_cast<float>(1.0 - std::exp(-kTau * cutoff * dt));
  state += (input - state) * k;
  return state;
}

// Expects a phase within one turn, 0 to kTau, and maps it to -1..1.
float Saw(double phase) { return static_cast<float>(phase / kTau * 2.0 - 1.0); }

}  // namespace

SoundFamily SoundSynth::FamilyOf(std::string_view clip) {
  // The name's words: split at anything not a letter and where a capital starts a word
  // ("greatwhite_bite0" is greatwhite and bite, "OceanAmbience" ocean and ambience).
  std::vector<std::string> words(1);
  for (size_t i = 0; i < clip.size(); ++i) {
    const auto c = static_cast<unsigned char>(clip[i]);
    // Only a capital after a lower-case letter splits, so a name in all capitals stays one word.
    const bool capital = std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(clip[i - 1]));
    if (!std::isalpha(c) || capital) {
      // A run of separators adds a single empty word; one left at the end matches nothing, as it
      // is shorter than the keys.
      if (!words.back().empty()) words.emplace_back();
      if (!std::isalpha(c)) continue;
    }
    words.back() += static_cast<char>(std::tolower(c));
  }
  // A word that starts or ends with a key ("fastswim" is a swim); the first key found decides.
  static constexpr std::array<std::pair<std::string_view, SoundFamily>, 30> kKeys = {{
      {"music", SoundFamily::Music},
      {"theme", SoundFamily::Music},
      {"song", SoundFamily::Music},
      {"ambien", SoundFamily::Ambient},
      {"ocean", SoundFamily::Ambient},
      {"underwater", SoundFamily::Ambient},
      {"waves", SoundFamily::Ambient},
      {"storm", SoundFamily::Ambient},
      {"wind", SoundFamily::Ambient},
      {"level", SoundFamily::LevelUp},
      {"achievement", SoundFamily::LevelUp},
      {"defeated", SoundFamily::LevelUp},
      {"click", SoundFamily::Click},
      {"button", SoundFamily::Click},
      {"menu", SoundFamily::Click},
      {"death", SoundFamily::Death},
      {"die", SoundFamily::Death},
      {"hurt", SoundFamily::Hurt},
      {"pain", SoundFamily::Hurt},
      {"roar", SoundFamily::Roar},
      {"howl", SoundFamily::Roar},
      {"growl", SoundFamily::Growl},
      {"agitated", SoundFamily::Growl},
      {"chew", SoundFamily::Eat},
      {"eat", SoundFamily::Eat},
      {"drink", SoundFamily::Eat},
      {"splash", SoundFamily::Splash},
      {"swim", SoundFamily::Swim},
      {"bite", SoundFamily::Bite},
      {"slash", SoundFamily::Bite},
  }};
  // Keys are the outer loop, so the table's order decides, not the order of words in the name:
  // "roar_death" is a Death because that key comes before "roar".
  for (const auto& [key, family] : kKeys) {
    for (const std::string& w : words) {
      if (w.size() >= key.size() &&
          (w.compare(0, key.size(), key) == 0 || w.compare(w.size() - key.size(), key.size(), key) == 0)) {
        return family;
      }
    }
  }
  return SoundFamily::Tone;
}

// The four numbers are attack, decay, sustain and release: the times are in seconds, the sustain
// is a level from 0 to 1. A sustain of 0, as for Bite and Click, lets the sound die away even
// while it is held.
SoundSynth::Envelope SoundSynth::EnvelopeOf(SoundFamily f) {
  switch (f) {
    case SoundFamily::Bite:
      return {0.002f, 0.12f, 0.0f, 0.05f};
    case SoundFamily::Splash:
      return {0.01f, 0.35f, 0.15f, 0.3f};
    case SoundFamily::Roar:
      return {0.12f, 0.3f, 0.75f, 0.45f};
    case SoundFamily::Growl:
      return {0.06f, 0.2f, 0.7f, 0.3f};
    case SoundFamily::Hurt:
      return {0.004f, 0.2f, 0.3f, 0.1f};
    case SoundFamily::Eat:
      return {0.01f, 0.1f, 0.8f, 0.15f};
    case SoundFamily::Click:
      return {0.001f, 0.03f, 0.0f, 0.02f};
    case SoundFamily::LevelUp:
      return {0.005f, 0.15f, 0.6f, 0.35f};
    case SoundFamily::Death:
      return {0.02f, 0.6f, 0.4f, 0.5f};
    case SoundFamily::Swim:
      return {0.08f, 0.2f, 0.5f, 0.25f};
    case SoundFamily::Ambient:
      return {1.5f, 1.0f, 0.9f, 1.5f};
    case SoundFamily::Music:
      return {2.0f, 1.0f, 0.85f, 2.0f};
    case SoundFamily::Tone:
      break;
  }
  return {0.008f, 0.2f, 0.3f, 0.15f};
}

float SoundSynth::NaturalLength(SoundFamily f) {
  switch (f) {
    case SoundFamily::Bite:
      return 0.2f;
    case SoundFamily::Click:
      return 0.05f;
    case SoundFamily::Hurt:
      return 0.3f;
    case SoundFamily::Roar:
      return 1.3f;
    case SoundFamily::Growl:
      return 0.9f;
    case SoundFamily::LevelUp:
      return 0.8f;
    case SoundFamily::Death:
      return 1.1f;
    default:
      return 0.5f;
  }
}

// Rises from 0 to 1 over the attack, falls to the sustain level over the decay, then stays there
// until held. The release fades from the level reached at that moment, so a sound cut short in its
// attack does not jump. A Roar held for 1.3 s is at 0.75 by then; at age 1.525, halfway through
// its 0.45 s release, it is at 0.375.
float SoundSynth::Level(const Envelope& e, double age, double held) {
  if (age < 0.0) return 0.0f;
  auto sustained = [&](double t) {
    if (t < e.attack) return t / std::max<double>(e.attack, 1e-6);
    const double d = (t - e.attack) / std::max<double>(e.decay, 1e-6);
    return d >= 1.0 ? static_cast<double>(e.sustain) : 1.0 + (e.sustain - 1.0) * d;
  };
  if (held < 0.0 || age < held) return static_cast<float>(sustained(age));
  const double r = (age - held) / std::max<double>(e.release, 1e-6);
  return r >= 1.0 ? 0.0f : static_cast<float>(sustained(held) * (1.0 - r));
}

// Returns the new voice's id, or 0 when the volume is zero, negative or not finite and nothing
// starts. A negative pitch counts by its size, and one near zero becomes 1.
uint32_t SoundSynth::Start(std::string_view clip, float volume, float pitch, float seconds, bool loop) {
  if (!std::isfinite(volume) || volume <= 0.0f) return 0;
  if (!std::isfinite(pitch) || std::fabs(pitch) <= 0.01f) pitch = 1.0f;
  pitch = std::clamp(std::fabs(pitch), 0.25f, 4.0f);
  const SoundFamily family = FamilyOf(clip);
  if (!std::isfinite(seconds) || seconds <= 0.0f) seconds = NaturalLength(family);
  // Tone: a note of its own for each name, so unknown sounds stay tellable apart.
  uint32_t h = 2166136261u;
  // An FNV-1a hash of the name: the same name gives the same note, one of 25 semitone steps from
  // 220 to 880 Hz. It also feeds the noise seed below.
  for (unsigned char c : clip) h = (h ^ c) * 16777619u;
  const float base =
      family == SoundFamily::Tone ? 220.0f * std::pow(2.0f, static_cast<float>(h % 25u) / 12.0f) : 1.0f;
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    // Voices are appended, so the first one with an end is the oldest. Endless loops are
    // sacrificed only when there is nothing else to drop.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.held >= 0.0; });
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
  }
  Voice v{};
  v.id = nextId_++;
  v.family = family;
  v.base = base;
  v.volume = v.targetVolume = std::min(volume, 1.0f);
  v.pitch = v.targetPitch = pitch;
  // A higher pitch plays faster and so ends sooner: 2 s at pitch 2 is held for 1 s. The limits
  // keep one-shots between 0.03 and 4 s before their release.
  v.held = loop ? -1.0 : std::clamp(static_cast<double>(seconds / pitch), 0.03, 4.0);
  v.noise = h ^ (v.id * 2654435761u) ^ 0x9e3779b9u;
  // The xorshift generator in Noise would stay at zero forever if seeded with zero.
  if (v.noise == 0) v.noise = 1;
  voices_.push_back(v);
  return v.id;
}

// Only the targets change; Mix glides the current values towards them. Values that are not finite,
// pitches near zero and unknown ids are ignored.
void SoundSynth::Set(uint32_t id, float volume, float pitch) {
  for (Voice& v : voices_) {
    if (v.id != id) continue;
    if (std::isfinite(volume)) v.targetVolume = std::clamp(volume, 0.0f, 1.0f);
    if (std::isfinite(pitch) && std::fabs(pitch) > 0.01f)
      v.targetPitch = std::clamp(std::fabs(pitch), 0.25f, 4.0f);
  }
}

void SoundSynth::Stop(uint32_t id) {
  for (Voice& v : voices_) {
    // Ending the hold at the present age starts the release instead of cutting the sound off. A
    // voice already releasing is left alone, so a second Stop does not restart its fade.
    if (v.id == id && (v.held < 0.0 || v.held > v.age)) v.held = v.age;
  }
}

// A voice in its release still counts, since it stays in the list until Mix removes it.
bool SoundSynth::IsSounding(uint32_t id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

float SoundSynth::Noise(Voice& v) {
  v.noise ^= v.noise << 13;
  v.noise ^= v.noise >> 17;
  v.noise ^= v.noise << 5;
  // Scales the 32-bit state to about -1..1.
  return static_cast<float>(v.noise) / 2147483648.0f - 1.0f;
}

float SoundSynth::Sample(Voice& v, double dt) {
  const double t = v.age;
  const float p = v.pitch;
  // Adds up the phase step by step instead of computing it from the age, so a changing frequency
  // bends the tone without a jump. Wrapping keeps the phase in the range Saw needs.
  auto advance = [&](double& phase, double hz) {
    phase += kTau * hz * dt;
    if (phase >= kTau) phase -= kTau * std::floor(phase / kTau);
  };
  switch (v.family) {
    case SoundFamily::Bite: {
      // A thump that drops quickly from 285 Hz towards 95 Hz at pitch 1, under a snap of filtered
      // noise.
      advance(v.phase, 95.0 * p * (1.0 + 2.0 * std::exp(-t * 40.0)));
      const float snap = LowPass(v.low, Noise(v), 3500.0f * p, dt);
      return 0.9f * snap + 0.8f * static_cast<float>(std::sin(v.phase) * std::exp(-t * 18.0));
    }
    case SoundFamily::Splash: {
      // The cut-off sinks from 4000 towards 600 Hz, so the splash starts bright and turns dull.
      const float cutoff = static_cast<float>(600.0 + 3400.0 * std::exp(-t * 6.0)) * p;
      return 1.4f * LowPass(v.low, Noise(v), cutoff, dt);
    }
    case SoundFamily::Roar: {
      // A vibrato of 3% either way, 5.5 times a second.
      advance(v.phase, 78.0 * p * (1.0 + 0.03 * std::sin(t * kTau * 5.5)));
      const float voice = Saw(v.phase) + 0.3f * Noise(v);
      return 0.8f * LowPass(v.low, voice, 900.0f * p, dt);
    }
    case SoundFamily::Growl: {
      advance(v.phase, 55.0 * p);
      // Swings the loudness between 0.2 and 1.0, 22 times a second, which makes the rattle.
      const float flutter = static_cast<float>(0.6 + 0.4 * std::sin(t * kTau * 22.0));
      const float voice = (Saw(v.phase) + 0.5f * Noise(v)) * flutter;
      return 0.8f * LowPass(v.low, voice, 650.0f * p, dt);
    }
    case SoundFamily::Hurt: {
      advance(v.phase, (260.0 + 260.0 * std::exp(-t * 8.0)) * p);
      const float square = std::sin(v.phase) > 0.0 ? 0.5f : -0.5f;
      return LowPass(v.low, square, 2200.0f, dt);
    }
    case SoundFamily::Eat: {
      // Crunches: bursts of noise nine times a second.
      const double beat = std::fmod(t * 9.0 * p, 1.0);
      // Drops to almost nothing by the end of a beat, leaving a gap before the next crunch.
      const float gate = static_cast<float>(std::exp(-beat * 9.0));
      return 1.1f * LowPass(v.low, Noise(v), 2400.0f, dt) * gate;
    }
    case SoundFamily::Click:
      advance(v.phase, 1800.0 * p);
      return 0.6f * static_cast<float>(std::sin(v.phase));
    case SoundFamily::LevelUp: {
      // A rising arpeggio: C, E, G, then the C above, held.
      static constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.5};
      // A new note every 0.11 s: at 0.25 s the step is 2, the G. The cap holds the last note for
      // the rest of the sound.
      const int step = std::min(static_cast<int>(t / 0.11), 3);
      advance(v.phase, kNotes[step] * p);
      return 0.45f * static_cast<float>(std::sin(v.phase) + 0.35 * std::sin(2.0 * v.phase));
    }
    case SoundFamily::Death: {
      advance(v.phase, (90.0 + 210.0 * std::exp(-t * 2.5)) * p);
      return 0.6f * static_cast<float>(std::sin(v.phase)) + 0.25f * LowPass(v.low, Noise(v), 500.0f, dt);
    }
    case SoundFamily::Swim: {
      const float swell = static_cast<float>(0.5 + 0.5 * std::sin(t * kTau * 1.5 * p));
      return 0.9f * LowPass(v.low, Noise(v), 700.0f, dt) * swell;
    }
    case SoundFamily::Ambient: {
      // Rumbling water: noise through two low-passes, swelling slowly.
      const float rumble = LowPass(v.low2, LowPass(v.low, Noise(v), 900.0f * p, dt), 320.0f * p, dt);
      const float swell = static_cast<float>(0.65 + 0.35 * std::sin(t * kTau * 0.11));
      return 3.2f * rumble * swell;
    }
    case SoundFamily::Music: {
      // A slow pad over four chords, four seconds each.
      static constexpr double kChords[4][3] = {
          {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}, {164.81, 196.0, 246.94}};
      // At 9.5 s this is 2, the third chord; after 16 s the sequence starts over.
      const int chord = static_cast<int>(t / 4.0) % 4;
      const double within = std::fmod(t, 4.0);
      // Rises over the first 0.8 s of a chord and falls over the last 0.8 s, so the notes change
      // while the pad is at its quietest, 0.4 of full.
      const double swell = std::min(1.0, within / 0.8) * std::min(1.0, (4.0 - within) / 0.8);
      float s = 0.0f;
      for (int k = 0; k < 3; ++k) s += static_cast<float>(std::sin(kTau * kChords[chord][k] * p * t));
      return 0.18f * s * static_cast<float>(0.4 + 0.6 * swell);
    }
    case SoundFamily::Tone:
      advance(v.phase, v.base * p);
      return 0.7f * static_cast<float>(std::sin(v.phase) + 0.3 * std::sin(2.0 * v.phase));
  }
  return 0.0f;
}

// Overwrites the buffer with mono samples and moves the voices' ages on by the same number of
// frames, so it is also what makes time pass for them.
void SoundSynth::Mix(float* out, int frames) {
  const double dt = 1.0 / sampleRate_;
  for (int i = 0; i < frames; ++i) out[i] = 0.0f;
  // Loops glide to a new volume or pitch over about 50 ms: no clicks, fades stay smooth.
  const float glide = static_cast<float>(1.0 - std::exp(-dt / 0.05));
  for (Voice& v : voices_) {
    const Envelope e = EnvelopeOf(v.family);
    for (int i = 0; i < frames; ++i) {
      v.volume += (v.targetVolume - v.volume) * glide;
      v.pitch += (v.targetPitch - v.pitch) * glide;
      const float level = Level(e, v.age, v.held);
      // Past its release the voice adds nothing more to this buffer; the same test below then
      // removes it from the list.
      if (v.held >= 0.0 && v.age >= v.held + e.release) break;
      out[i] += Sample(v, dt) * level * v.volume * 0.3f;
      v.age += dt;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 return v.held >= 0.0 && v.age >= v.held + EnvelopeOf(v.family).release;
                               }),
                voices_.end());
  // A soft limit keeps loud moments from clipping harshly.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i] * 1.2f) / 1.2f;
}

}  // namespace tw::window
