/*
 * Feeds a FeedbackOverlay made-up readings and time steps and checks what it would show: hit flash
 * and shake, warnings, death card and respawn fade. The flash and the fade depend on how a reading
 * differs from the one before, so the order of the updates within a test matters.
 */
#include "app/window/feedback_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::window {
namespace {

// The known flag sets this apart from a default reading, which stands for no player at all.
PlayerReading Alive(float health = 1.0f) {
  PlayerReading r;
  r.health = health;
  r.known = true;
  return r;
}

bool Shows(const FeedbackOverlay& f, const std::string& warning) {
  return std::find(f.Warnings().begin(), f.Warnings().end(), warning) != f.Warnings().end();
}

TEST(FeedbackOverlay, AHitFlashesAndShakesBrieflyAndHealingDoesNot) {
  FeedbackOverlay f;
  // The first reading only sets the health that later ones are compared with.
  f.Update(Alive(1.0f), 0.016f);
  EXPECT_EQ(f.Flash(), 0.0f);
  f.Update(Alive(0.8f), 0.016f);
  EXPECT_GT(f.Flash(), 0.4f);
  EXPECT_NE(f.Shake(), glm::vec2(0.0f));
  // Unchanged health and a step as long as the whole flash: it must run out without being started
  // again.
  f.Update(Alive(0.8f), FeedbackOverlay::kFlashSeconds);
  EXPECT_EQ(f.Flash(), 0.0f);
  EXPECT_EQ(f.Shake(), glm::vec2(0.0f));
  f.Update(Alive(0.9f), 0.016f);  // healing
  EXPECT_EQ(f.Flash(), 0.0f);
  // Paused (no time passes), a flash holds.
  f.Update(Alive(0.5f), 0.016f);
  const float held = f.Flash();
  f.Update(Alive(0.5f), 0.0f);
  EXPECT_EQ(f.Flash(), held);
}

TEST(FeedbackOverlay, LowMetersWarnAndDeathShowsACardThenTheRespawnFades) {
  FeedbackOverlay f;
  PlayerReading r = Alive();
  r.oxygen = 0.2f;
  r.hunger = 0.1f;
  f.Update(r, 0.016f);
  EXPECT_TRUE(Shows(f, "Oxygen low"));
  EXPECT_TRUE(Shows(f, "Hungry"));
  EXPECT_FALSE(Shows(f, "Health low"));
  r.oxygen = 0.9f;
  f.Update(r, 0.016f);
  EXPECT_FALSE(Shows(f, "Oxygen low"));

  r.dead = true;
  r.health = 0.0f;
  f.Update(r, 0.3f);
  EXPECT_GT(f.DeathCard(), 0.0f);
  EXPECT_TRUE(f.Warnings().empty());  // the card says it all
  f.Update(r, 1.0f);
  EXPECT_EQ(f.DeathCard(), 1.0f);
  EXPECT_EQ(f.RespawnFade(), 0.0f);
  r = Alive();
  f.Update(r, 0.016f);
  EXPECT_EQ(f.DeathCard(), 0.0f);
  EXPECT_EQ(f.RespawnFade(), 1.0f);
  EXPECT_EQ(f.Flash(), 0.0f);  // coming back is no hit
  f.Update(r, FeedbackOverlay::kRespawnFadeSeconds);
  EXPECT_EQ(f.RespawnFade(), 0.0f);
  // No player, nothing shown.
  f.Update(PlayerReading{}, 0.016f);
  EXPECT_TRUE(f.Warnings().empty());
}

}  // namespace
}  // namespace tw::window
