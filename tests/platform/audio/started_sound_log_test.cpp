#include "platform/audio/started_sound_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

constexpr size_t kCap = StartedSoundLog::kCapacity;

StartedSound Numbered(int64_t n) {
  StartedSound s;
  s.frame = n;
  return s;
}

std::vector<int64_t> Frames(const StartedSoundLog& log) {
  std::vector<int64_t> out;
  for (const StartedSound& s : log) out.push_back(s.frame);
  return out;
}

// Short of full, exactly full, one past, and several times round the ring.
TEST(StartedSoundLog, KeepsTheNewestEntriesOldestFirst) {
  for (size_t pushed : {size_t{0}, size_t{1}, kCap - 1, kCap, kCap + 1, 3 * kCap + 7}) {
    SCOPED_TRACE(pushed);
    StartedSoundLog log;
    for (size_t i = 0; i < pushed; ++i) log.Push(Numbered(static_cast<int64_t>(i)));
    const size_t kept = std::min(pushed, kCap);
    ASSERT_EQ(log.size(), kept);
    EXPECT_EQ(log.empty(), kept == 0);
    std::vector<int64_t> expected;
    for (size_t i = pushed - kept; i < pushed; ++i) expected.push_back(static_cast<int64_t>(i));
    EXPECT_EQ(Frames(log), expected);
    for (size_t i = 0; i < kept; ++i) ASSERT_EQ(log[i].frame, expected[i]);
    if (kept > 0) {
      EXPECT_EQ(log.front().frame, expected.front());
      EXPECT_EQ(log.back().frame, expected.back());
    }
  }
}

TEST(StartedSoundLog, StartsAfreshAfterClearingAWrappedRing) {
  StartedSoundLog log;
  for (int64_t i = 0; i < static_cast<int64_t>(kCap) + 5; ++i) log.Push(Numbered(i));
  log.clear();
  EXPECT_TRUE(log.empty());
  for (int64_t i = 100; i < 103; ++i) log.Push(Numbered(i));
  EXPECT_EQ(Frames(log), (std::vector<int64_t>{100, 101, 102}));
}

// The entry names its clip without a copy of the text; the name must stay readable when the
// clip is replaced under its name, its last sound has ended, and even when the scene is gone.
TEST(StartedSoundLog, ALoggedNameOutlivesItsClipAndItsScene) {
  StartedSound kept;
  {
    Scene scene;
    AudioSystem& audio = AudioSystem::Of(scene);
    audio.PlayClipAtPoint(audio.AddClip("roar", 0.5f), {0, 0, 0});
    audio.AddClip("roar", 2.0f);
    scene.RunFrames(4, 0.25f);  // the sound at its point has ended
    ASSERT_TRUE(audio.PointSounds().empty());
    ASSERT_EQ(audio.StartedSounds().size(), 1u);
    EXPECT_EQ(audio.StartedSounds().back().clip, "roar");
    kept = audio.StartedSounds().back();
  }
  EXPECT_EQ(kept.clip, "roar");
  ASSERT_TRUE(kept.audioClip);
  EXPECT_FLOAT_EQ(kept.audioClip->length, 0.5f);
}

}  // namespace
}  // namespace tw::platform
