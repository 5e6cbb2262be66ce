/*
 * Drives fades, battle music, under-water muting and slow-motion pitch on sources in a running
 * scene. The fixture starts the game before it registers clips, because the audio system is looked
 * up through the scene. A fade moves on only while the scene runs, so a test starts one, runs
 * frames and then reads volume, play state and IsFading. Sources are created by the tests and
 * share one looping clip.
 */
#include "audio/game_audio.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/sim_fixture.h"

namespace tw::audio {
namespace {

class AudioTest : public test::SimFixture {
 protected:
  void SetUp() override {
    StartGame();
    auto& system = platform::AudioSystem::Of(*scene);
    loop = system.AddClip("loop", 60.0f);
    system.AddClip("boss1", 60.0f);
    system.AddClip("boss2", 60.0f);
  }
  // With playOnAwake off, a source sounds only after a Play call, and looping keeps it from ending
  // by itself, so a source that has stopped was stopped by the code under test.
  platform::AudioSource& Source(const std::string& name) {
    auto& s = scene->CreateObject(name).AddComponent<platform::AudioSource>();
    s.playOnAwake = false;
    s.clip = loop;
    s.loop = true;
    return s;
  }
  Audio& A() { return Sim().audio; }
  std::shared_ptr<const platform::AudioClip> loop;
};

TEST_F(AudioTest, AFadeOutTakesAboutAHundredFramesPerSecondOfFadeTime) {
  // The frame count scales with the fade time: 0.3 s × 100 gives 30 frames.
  for (const auto& [fadeTime, frames] : {std::pair{1.0f, 100}, std::pair{0.3f, 30}}) {
    auto& s = Source("rain");
    s.Play();
    A().StartSoftStop(s, fadeTime);
    int n = 0;
    // The cap ends the loop if the fade never stops the source; n is then 1000 and the check below
    // fails.
    while (s.IsPlaying() && n < 1000) {
      scene->RunFrames(1);
      ++n;
    }
    EXPECT_NEAR(n, frames, 2) << fadeTime;
    EXPECT_FALSE(A().IsFading(s));
  }
}

TEST_F(AudioTest, AFadeOfNoLengthStopsAtOnce) {
  auto& s = Source("rain");
  s.Play();
  // Dividing by a fade time of 0 would give infinity or NaN, which is why the volume is checked
  // too.
  A().StartSoftStop(s, 0.0f);
  scene->RunFrames(3);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FALSE(std::isnan(s.Volume()));
}

TEST_F(AudioTest, ANewFadeOnASourceCallsOffTheOther) {
  auto& s = Source("rain");
  s.Play();
  s.SetVolume(0.5f);
  A().StartSoftStop(s, 1.0f);
  scene->RunFrames(5);
  // The stop is only five frames into its hundred. If it still ran, the source would be silent
  // well before the 200 frames are over.
  A().StartSoftStart(s);
  scene->RunFrames(200);
  EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FALSE(A().IsFading(s));
  // Neither the finished fade nor the one it replaced may leave a routine behind.
  EXPECT_EQ(scene->Routines().Count(), 0u);
  // Fades on other sources are left alone.
  auto& other = Source("wind");
  other.Play();
  A().StartSoftStop(other, 1.0f);
  A().StartSoftStart(s);
  EXPECT_TRUE(A().IsFading(other));
  A().CancelFadePlayerAudio();
  EXPECT_FALSE(A().IsFading(other));
}

TEST_F(AudioTest, BattleMusicKeepsItsTrackAndANewFightCallsOffTheFadeOut) {
  auto& music = Source("music");
  A().myAudioSource = music;
  A().bossMusicLoops = {"boss1", "boss2"};
  A().StartBattleMusic(0);
  ASSERT_TRUE(music.IsPlaying());
  const auto track = music.clip;
  A().StartBattleMusic(1);  // a second boss
  EXPECT_EQ(music.clip, track);
  A().EndBattleMusic();
  scene->RunFrames(20);
  EXPECT_LT(music.Volume(), 1.0f);
  A().StartBattleMusic(0);  // the next fight starts during the fade
  scene->RunFrames(200);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

TEST_F(AudioTest, UnderWaterMutesTheListedAmbienceOnly) {
  auto& manager = scene->CreateObject("AudioManager").AddComponent<AudioManager>();
  std::vector<platform::AudioSource*> sources;
  for (int i = 0; i < 6; ++i) {
    sources.push_back(&Source("ambient" + std::to_string(i)));
    sources.back()->SetVolume(0.7f);
    manager.allAmbientAudios.push_back(*sources.back());
  }
  manager.underWaterAudioIndexes.push_back(17);  // outside the list: ignored
  manager.SetUnderWaterAudio(true);
  // The test itself adds only index 17, so the manager's own list covers sources 0 to 3, while
  // source 4 keeps its 0.7.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(sources[static_cast<size_t>(i)]->Volume(), 0.1f);
  EXPECT_FLOAT_EQ(sources[4]->Volume(), 0.7f);
  manager.SetUnderWaterAudio(false);
  // Surfacing sets a fixed 0.4; it does not bring back the 0.7 from before the dive.
  EXPECT_FLOAT_EQ(sources[0]->Volume(), 0.4f);

  // Slow motion lowers each ambient pitch in turn, 0.01 s of game time apart.
  manager.SlowTime();
  // The first source changes inside the call and the other five follow, so the last is due after 5
  // × 0.01 = 0.05 s, well within the 0.1 s run below.
  EXPECT_FLOAT_EQ(sources[0]->Pitch(), 0.1f);
  EXPECT_FLOAT_EQ(sources[1]->Pitch(), 1.0f);
  scene->RunSeconds(0.1f);
  for (auto* s : sources) EXPECT_FLOAT_EQ(s->Pitch(), 0.1f);
  manager.NormalTime();
  scene->RunSeconds(0.1f);
  for (auto* s : sources) EXPECT_FLOAT_EQ(s->Pitch(), 1.0f);
}

}  // namespace
}  // namespace tw::audio
