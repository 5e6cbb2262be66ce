/*
 * Drives the synth without an audio device by pulling samples through Mix into plain buffers. Time
 * passes for the synth only as samples are pulled, so a call to Peak with its result dropped
 * simply moves the clock on. The tests go from choosing a family by name, through the envelope's
 * shape, to how voices start, end and give way.
 */
#include "app/window/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tw::window {
namespace {

constexpr int kRate = 8000;

// The loudest sample of the next `seconds`.
float Peak(SoundSynth& s, double seconds) {
  // Lengths become whole samples: 0.1 s at 8000 a second is 800.
  std::vector<float> buf(static_cast<size_t>(seconds * kRate));
  s.Mix(buf.data(), static_cast<int>(buf.size()));
  float peak = 0.0f;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(SoundSynth, ClipsSoundByTheFamilyOfTheirName) {
  // Some names contain another family's word: "greatwhite" and "defeated" both hold the letters
  // "eat", yet must not come out as Eat. A name that fits no family, such as kraken_idle, gets
  // Tone.
  const std::pair<const char*, SoundFamily> cases[] = {
      {"greatwhite_bite0", SoundFamily::Bite},
      {"slash", SoundFamily::Bite},
      {"bull_splash", SoundFamily::Splash},
      {"mako_fastswim", SoundFamily::Swim},
      {"shark_agitated1", SoundFamily::Growl},
      {"Roar", SoundFamily::Roar},
      {"tiger_chew", SoundFamily::Eat},
      {"tuna_death", SoundFamily::Death},
      {"levelUp", SoundFamily::LevelUp},
      {"boss_defeated", SoundFamily::LevelUp},
      {"ButtonClick", SoundFamily::Click},
      {"playerHurt", SoundFamily::Hurt},
      {"OceanAmbience", SoundFamily::Ambient},
      {"music_day", SoundFamily::Music},
      {"kraken_idle", SoundFamily::Tone},
      {"greatwhite_swim", SoundFamily::Swim},
      {"", SoundFamily::Tone},
  };
  for (const auto& [name, family] : cases) EXPECT_EQ(SoundSynth::FamilyOf(name), family) << name;
}

TEST(SoundSynth, EnvelopesRiseDecayToTheirSustainAndRelease) {
  // In order: attack, decay, sustain level, release. For a sound of length 1.0 the level peaks at
  // 0.1, settles at 0.5 by 0.3, and releases from 1.0 to 1.4. At 0.2 it is half way down from 1 to
  // 0.5, hence 0.75.
  const SoundSynth::Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  EXPECT_EQ(SoundSynth::Level(e, 0.0, 1.0), 0.0f);
  EXPECT_NEAR(SoundSynth::Level(e, 0.05, 1.0), 0.5f, 1e-5f);
  EXPECT_NEAR(SoundSynth::Level(e, 0.1, 1.0), 1.0f, 1e-5f);
  EXPECT_NEAR(SoundSynth::Level(e, 0.2, 1.0), 0.75f, 1e-5f);
  EXPECT_NEAR(SoundSynth::Level(e, 0.6, 1.0), 0.5f, 1e-5f);
  EXPECT_NEAR(SoundSynth::Level(e, 1.2, 1.0), 0.25f, 1e-5f);  // half way through the release
  EXPECT_NEAR(SoundSynth::Level(e, 1.4, 1.0), 0.0f, 1e-6f);
  EXPECT_EQ(SoundSynth::Level(e, 1.5, 1.0), 0.0f);
  EXPECT_NEAR(SoundSynth::Level(e, 100.0, -1.0), 0.5f, 1e-5f);  // a loop holds its sustain
}

TEST(SoundSynth, AOneShotEndsAfterItsLengthWhileALoopPlaysUntilStopped) {
  SoundSynth s(kRate);
  const uint32_t bite = s.Start("shark_bite", 1.0f, 1.0f, 0.2f);
  const uint32_t water = s.Start("OceanAmbience", 1.0f, 1.0f, 0.5f, true);
  ASSERT_NE(bite, 0u);
  ASSERT_NE(water, 0u);
  EXPECT_GT(Peak(s, 0.1), 0.05f);
  Peak(s, 0.3);
  // 0.4 s have been pulled by now, enough for the 0.2 s bite and its release.
  EXPECT_FALSE(s.IsSounding(bite));
  // The loop is still there long past its clip's length, and audible.
  Peak(s, 3.0);
  EXPECT_TRUE(s.IsSounding(water));
  EXPECT_GT(Peak(s, 0.5), 0.01f);
  s.Stop(water);
  // Stop begins the release instead of cutting the voice off, so the whole release has to be
  // played before the voice is gone.
  Peak(s, SoundSynth::EnvelopeOf(SoundFamily::Ambient).release + 0.05);
  EXPECT_FALSE(s.IsSounding(water));
  EXPECT_EQ(Peak(s, 0.1), 0.0f);
  EXPECT_EQ(s.VoiceCount(), 0);
}

TEST(SoundSynth, StaysInRangeGlidesWithoutClicksAndRefusesNonsense) {
  SoundSynth s(kRate);
  // An id of 0 means that nothing was started.
  EXPECT_EQ(s.Start("bite", std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.2f), 0u);
  EXPECT_EQ(s.Start("bite", 0.0f, 1.0f, 0.2f), 0u);
  // Eight starts beyond the limit at five times full volume press on both the voice count and the
  // output range.
  for (int i = 0; i < SoundSynth::kMaxVoices + 8; ++i) s.Start("greatwhite_bite1", 5.0f, 1.0f, 0.5f);
  // The infinite value and negative length do not get this loop refused, and it finds a place
  // although the voices are already used up.
  const uint32_t loop = s.Start("music", 1.0f, std::numeric_limits<float>::infinity(), -1.0f, true);
  EXPECT_LE(s.VoiceCount(), SoundSynth::kMaxVoices);
  EXPECT_TRUE(s.IsSounding(loop));  // a loop is not the one to give way
  std::vector<float> buf(kRate);
  s.Mix(buf.data(), kRate);
  for (float v : buf) {
    ASSERT_TRUE(std::isfinite(v));
    ASSERT_LE(std::fabs(v), 1.0f);
  }
  // A loop alone, its volume dropped to nothing: it fades over tens of milliseconds, not at once.
  SoundSynth quiet(kRate);
  const uint32_t pad = quiet.Start("music", 1.0f, 1.0f, 0.0f, true);
  // Lets the loop get past its attack, so the fade starts from a steady level.
  Peak(quiet, 3.0);
  quiet.Set(pad, 0.0f, 1.0f);
  std::vector<float> fade(kRate / 5);
  quiet.Mix(fade.data(), static_cast<int>(fade.size()));
  float largestStep = 0.0f;
  for (size_t i = 1; i < fade.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(fade[i] - fade[i - 1]));
  // An instant cut would show as one large jump between neighbouring samples. The last sample then
  // shows that the fade is finished within the 0.2 s pulled.
  EXPECT_LT(largestStep, 0.1f);
  EXPECT_LT(std::fabs(fade.back()), 0.01f);
}

}  // namespace
}  // namespace tw::window
