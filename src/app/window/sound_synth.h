#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tw::window {

// The families of the game's sounds, told by the words of a clip's name; each is synthesized
// its own way, from tones and noise.
enum class SoundFamily {
  Bite,
  Splash,
  Roar,
  Growl,
  Hurt,
  Eat,
  Click,
  LevelUp,
  Death,
  Swim,
  Ambient,
  Music,
  Tone
};

// The game's sounds have no recordings: each clip is made as it plays, by its family (a bite is
// a snap of noise over a thump, a roar a low buzzing voice, ambient water a slow swell of
// rumbling noise, ...), shaped by the family's envelope (attack, decay to a sustain level,
// release). A one-shot plays its length and releases; a loop sustains until it is stopped, then
// releases. Volume and pitch changes of a loop glide, so a game's fade is heard as a fade. At
// most kMaxVoices sound at once (the oldest one-shot gives way). Deterministic: noise comes
// from a seeded generator per voice.
class SoundSynth {
 public:
  static constexpr int kMaxVoices = 32;

  struct Envelope {
    float attack;   // seconds to full
    float decay;    // seconds from full to the sustain level
    float sustain;  // 0..1
    float release;  // seconds to silence
  };

  explicit SoundSynth(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

  static SoundFamily FamilyOf(std::string_view clip);
  static Envelope EnvelopeOf(SoundFamily family);
  // How long a one-shot of the family sounds when the clip says nothing (seconds).
  static float NaturalLength(SoundFamily family);
  // The envelope's level `age` seconds in, for a sound held `held` seconds (a loop: for ever)
  // and then released.
  static float Level(const Envelope& e, double age, double held);

  // Starts a sound; returns its voice id (0 when nothing was started: silent or bad volume).
  // Pitch scales the note and shortens a one-shot, as a faster playback would.
  uint32_t Start(std::string_view clip, float volume, float pitch, float seconds, bool loop = false);
  // A loop's new volume and pitch (glided to).
  void Set(uint32_t voice, float volume, float pitch);
  // Releases a voice: it fades over its release and is gone.
  void Stop(uint32_t voice);
  bool IsSounding(uint32_t voice) const;

  // Writes `frames` mono samples in -1..1.
  void Mix(float* out, int frames);
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    uint32_t id;
    SoundFamily family;
    float base;  // Hz
    float volume, targetVolume;
    float pitch, targetPitch;
    double held;  // seconds until release; negative: a loop, held until stopped
    double age = 0.0;
    double phase = 0.0, phase2 = 0.0;
    uint32_t noise;
    float low = 0.0f, low2 = 0.0f;  // filter states
  };
  float Sample(Voice& v, double dt);
  float Noise(Voice& v);

  int sampleRate_;
  uint32_t nextId_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace tw::window
