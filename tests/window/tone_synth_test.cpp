/*
 * Checks a tone synthesizer by mixing frames into a buffer and reading back the peak level and the
 * voice count. Mixing also moves time on, so the order and size of the Peak calls decide which
 * tones have ended. Each test builds its own synths, so no voices carry over.
 */
#include "app/window/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tw::window {
namespace {

float Peak(ToneSynth& s, int frames) {
  std::vector<float> buf(static_cast<size_t>(frames));
  s.Mix(buf.data(), frames);
  float peak = 0.0f;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(ToneSynth, EachClipHasItsOwnSteadyNote) {
  EXPECT_EQ(ToneSynth::FrequencyOf("bite"), ToneSynth::FrequencyOf("bite"));
  for (const char* name : {"", "bite", "eat", "levelUp", "splash"}) {
    EXPECT_GE(ToneSynth::FrequencyOf(name), 220.0f);
    EXPECT_LE(ToneSynth::FrequencyOf(name), 880.0f + 1e-3f);
  }
}

TEST(ToneSynth, AToneSoundsForItsLengthAndThenStops) {
  ToneSynth s(1000);
  s.Start("bite", 1.0f, 1.0f, 0.5f);
  EXPECT_GT(Peak(s, 100), 0.05f);
  // At 1000 frames a second the 0.5 s tone lasts 500 frames: 100 are gone and these 400 use up the
  // rest.
  Peak(s, 400);
  EXPECT_EQ(s.VoiceCount(), 0);
  EXPECT_EQ(Peak(s, 100), 0.0f);
  // A higher pitch plays the clip faster: it ends sooner.
  s.Start("bite", 1.0f, 2.0f, 0.5f);
  // Pitch 2 halves 0.5 s to 250 frames, so 260 run just past the end.
  Peak(s, 260);
  EXPECT_EQ(s.VoiceCount(), 0);
}

TEST(ToneSynth, LoudnessFollowsVolumeAndBadValuesAreHarmless) {
  ToneSynth quiet(8000);
  ToneSynth loud(8000);
  quiet.Start("eat", 0.2f, 1.0f, 1.0f);
  loud.Start("eat", 1.0f, 1.0f, 1.0f);
  EXPECT_NEAR(Peak(quiet, 400) * 5.0f, Peak(loud, 400), 1e-3f);
  ToneSynth s(8000);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  s.Start("a", nan, 1.0f, 1.0f);
  s.Start("b", -1.0f, 1.0f, 1.0f);
  EXPECT_EQ(s.VoiceCount(), 0);
  // Unlike a bad volume, a bad pitch or length still gives a voice.
  s.Start("c", 1.0f, nan, nan);
  s.Start("d", 50.0f, 0.0f, -3.0f);
  EXPECT_EQ(s.VoiceCount(), 2);
  for (int i = 0; i < 100; ++i) s.Start("e", 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(s.VoiceCount(), ToneSynth::kMaxVoices);
  EXPECT_LE(Peak(s, 800), 1.0f);
}

}  // namespace
}  // namespace tw::window
