/*
 * Checks sound sources and the audio system without listening to anything: what counts as playing,
 * for how long, at what volume, and what was logged as started. Tests register clips that are just
 * a name and a length, start them on a source or at a point in the scene, and run quarter-second
 * frames to move playback on. The system belongs to the scene and holds the clips, the log of
 * started sounds and the sounds at points, while a source holds its own clip position and
 * one-shots.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

constexpr float kFrame = 0.25f;  // real seconds per frame

class AudioSourceTest : public ::testing::Test {
 protected:
  Scene scene;
  // Depends on scene, and the clips below depend on audio, so this order of members has to stay.
  AudioSystem& audio = AudioSystem::Of(scene);
  std::shared_ptr<const AudioClip> bite = audio.AddClip("bite", 1.0f);
  std::shared_ptr<const AudioClip> swim = audio.AddClip("swimLoop", 2.0f);
  GameObject& player = scene.CreateObject("player");
  AudioSource& source = player.AddComponent<AudioSource>();

  void Frames(int n) { scene.RunFrames(n, kFrame); }
};

// One row of the one-shot table, played with a 1 s clip. The pitch sets how long the sound lasts,
// and the time scale is there to show that it doesn't.
struct OneShotCase {
  const char* name;
  float pitch;
  float timeScale;
  int framesPlaying;  // frames after which it still sounds; it has ended one frame later
};

class AudioSourceOneShot : public AudioSourceTest, public ::testing::WithParamInterface<OneShotCase> {};

// A one-shot lasts the clip's length divided by the size of the pitch. It is checked on both sides
// of its end, and once over it is also dropped from the source's list.
TEST_P(AudioSourceOneShot, EndsAfterItsClipLengthInRealTime) {
  const OneShotCase& c = GetParam();
  scene.time.timeScale = c.timeScale;
  source.SetPitch(c.pitch);
  source.PlayOneShot(bite, 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  Frames(c.framesPlaying);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.OneShots().empty());
}

// At 0.25 s a frame, pitch 1 ends on frame 4, pitch 2 after 0.5 s on frame 2, and pitch 0.5 after
// 2 s on frame 8. The sign of the pitch doesn't matter, and a time scale of 0.01 still gives 4
// frames because sound runs on real time.
INSTANTIATE_TEST_SUITE_P(AudioSource, AudioSourceOneShot,
                         ::testing::Values(OneShotCase{"NormalPitch", 1.0f, 1.0f, 3},
                                           OneShotCase{"DoublePitchHalvesIt", 2.0f, 1.0f, 1},
                                           OneShotCase{"BackwardsTakesAsLong", -1.0f, 1.0f, 3},
                                           OneShotCase{"SlowMotionDoesNotStretchIt", 1.0f, 0.01f, 3},
                                           OneShotCase{"LowPitchStretchesIt", 0.5f, 1.0f, 7}),
                         [](const ::testing::TestParamInfo<OneShotCase>& info) { return info.param.name; });

TEST_F(AudioSourceTest, TheClipPlaysItsLengthOrLoopsAndStopRewinds) {
  source.clip = bite;
  source.Play();
  Frames(2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);
  Frames(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);

  source.clip = swim;
  source.loop = true;
  source.Play();
  Frames(10);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  Frames(4);
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);
  source.UnPause();
  Frames(1);
  EXPECT_FLOAT_EQ(source.Time(), 0.75f);
  source.PlayOneShot(bite);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.OneShots().empty());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

// Calls on a disabled source are dropped, not kept for later: what plays after the first frame
// comes from playOnAwake, which is on without being set here.
TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
  source.clip = swim;
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot(bite);
  EXPECT_FALSE(source.IsPlaying());
  source.SetEnabled(true);
  Frames(1);  // playOnAwake: at its Start
  EXPECT_TRUE(source.IsPlaying());
  player.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  player.SetActive(true);  // and on every later enable
  EXPECT_TRUE(source.IsPlaying());
  source.playOnAwake = false;
  player.SetActive(false);
  player.SetActive(true);
  EXPECT_FALSE(source.IsPlaying());
  // The two starts are the one at Start and the one on enabling again. The refused Play and
  // PlayOneShot were not counted.
  EXPECT_EQ(audio.StartedCount(), 2u);
}

// Volume is limited to at most 1, and NaN leaves the old value in place. Pitch is limited too,
// with -3 as its lowest value.
TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
  source.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  source.SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  // A fade-out as the game writes it: 0.01 a step from full volume.
  int steps = 0;
  // The step limit ends the loop even if the volume stops falling.
  while (source.Volume() > 0.01f && steps < 1000) {
    source.SetVolume(source.Volume() - 0.01f);
    ++steps;
  }
  // From 1 down to 0.01 is 99 steps of 0.01. Repeated float subtraction may take one more or less.
  EXPECT_NEAR(steps, 99, 1);
  source.SetPitch(-7.0f);
  EXPECT_FLOAT_EQ(source.Pitch(), -3.0f);
}

// A one-shot is logged with the source's volume times its own, 0.8 * 0.5 = 0.4. The entry for Play
// takes its position from the player's transform, and a sound at a point has no source object.
TEST_F(AudioSourceTest, StartedSoundsAreLoggedWithWhereAndHowLoud) {
  player.transform.SetPosition({1, -4, 2});
  source.clip = swim;
  source.SetVolume(0.8f);
  source.SetPitch(1.1f);
  source.loop = true;
  source.Play();
  Frames(1);
  source.PlayOneShot(bite, 0.5f);
  audio.PlayClipAtPoint(bite, {5, 0, 5}, 0.3f);
  const auto& log = audio.StartedSounds();
  // Three entries for three calls: the Start that runs in the first frame doesn't start the
  // playing clip a second time.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, SoundStart::Play);
  EXPECT_EQ(log[0].clip, "swimLoop");
  EXPECT_EQ(log[0].source.Get(), &player);
  EXPECT_EQ(log[0].position, glm::vec3(1, -4, 2));
  EXPECT_FLOAT_EQ(log[0].pitch, 1.1f);
  EXPECT_TRUE(log[0].loop);
  EXPECT_EQ(log[1].kind, SoundStart::OneShot);
  EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
  EXPECT_EQ(log[1].frame, 1);
  EXPECT_EQ(log[2].kind, SoundStart::AtPoint);
  EXPECT_EQ(log[2].source.Get(), nullptr);
  EXPECT_EQ(log[2].position, glm::vec3(5, 0, 5));
}

// The log is limited in size while the count of started sounds goes on, so the two differ by 10
// here. Code that needs the total must read the count, not the size of the log.
TEST_F(AudioSourceTest, TheLogKeepsTheLatestEntries) {
  for (size_t i = 0; i < AudioSystem::kLogSize + 10; ++i) audio.PlayClipAtPoint(bite, {0, 0, 0});
  EXPECT_EQ(audio.StartedSounds().size(), AudioSystem::kLogSize);
  EXPECT_EQ(audio.StartedCount(), AudioSystem::kLogSize + 10);
  audio.ClearLog();
  EXPECT_TRUE(audio.StartedSounds().empty());
}

// The asked volume of 2 is cut to 1. The 0.5 s sound is gone after the second frame and the 1 s
// sound after the fourth, and each is removed from the list as it ends.
TEST(AudioSystem, SoundsAtAPointLastTheirClipsLength) {
  Scene scene;
  AudioSystem& audio = AudioSystem::Of(scene);
  audio.PlayClipAtPoint(audio.AddClip("iceBreak", 0.5f), {0, 1, 2}, 2.0f);
  audio.PlayClipAtPoint(audio.AddClip("rustle", 1.0f), {3, 0, 0});
  audio.PlayClipAtPoint(audio.FindClip("missing"), {0, 0, 0});  // an unknown clip plays nothing
  ASSERT_EQ(audio.PointSounds().size(), 2u);
  EXPECT_FLOAT_EQ(audio.PointSounds()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio.PointSounds()[0].Duration(), 0.5f);
  scene.RunFrames(1, kFrame);
  EXPECT_EQ(audio.PointSounds().size(), 2u);
  scene.RunFrames(1, kFrame);
  ASSERT_EQ(audio.PointSounds().size(), 1u);
  EXPECT_EQ(audio.PointSounds()[0].clip->name, "rustle");
  scene.RunFrames(2, kFrame);
  EXPECT_TRUE(audio.PointSounds().empty());
}

// Names are case-sensitive. Adding a clip under a known name puts a new clip in its place and
// leaves the old one unchanged, so a holder of the first pointer still sees 1 s. A NaN length
// becomes 0.
TEST(AudioSystem, ClipsByNameAndTheListenersVolume) {
  Scene scene;
  AudioSystem& audio = AudioSystem::Of(scene);
  scene.CreateObject("camera").AddComponent<AudioListener>();
  auto first = audio.AddClip("splash", 1.0f);
  EXPECT_EQ(audio.FindClip("splash"), first);
  EXPECT_EQ(audio.FindClip("Splash"), nullptr);
  audio.AddClip("splash", 2.0f);
  EXPECT_FLOAT_EQ(audio.FindClip("splash")->length, 2.0f);
  EXPECT_FLOAT_EQ(first->length, 1.0f);
  EXPECT_FLOAT_EQ(audio.AddClip("bad", std::nanf(""))->length, 0.0f);
  audio.SetListenerVolume(0.7f);
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.7f);
  audio.SetListenerVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.0f);
}

// Sources count as soon as they are added, without a frame and whether or not they play. The one
// destroyed is in the middle of a loop, so it would never have ended by itself.
TEST(AudioSystem, DestroyedSourcesDropOut) {
  Scene scene;
  AudioSystem& audio = AudioSystem::Of(scene);
  GameObject& a = scene.CreateObject("a");
  AudioSource& s = a.AddComponent<AudioSource>();
  s.clip = audio.AddClip("loop", 1.0f);
  s.loop = true;
  s.Play();
  scene.CreateObject("b").AddComponent<AudioSource>();
  EXPECT_EQ(audio.SourceCount(), 2u);
  scene.Destroy(a);
  scene.RunFrames(2, kFrame);
  EXPECT_EQ(audio.SourceCount(), 1u);
}

}  // namespace
}  // namespace tw::platform
