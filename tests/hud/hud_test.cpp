/*
 * Checks what the HUD puts on screen: number formatting, the cooldown fill of a skill button, the
 * stats panel and announcements. The formatting tests call static functions and the button needs
 * only a bare scene, while the panel and announcement tests run a started game and read the label
 * texts back.
 */
#include "hud/hud.h"

#include <gtest/gtest.h>

#include "core/vitals.h"
#include "hud/announcement_panel.h"
#include "hud/skill_button.h"
#include "hud/stats_panel.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_tween_alpha.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "support/sim_fixture.h"

namespace tw::hud {
namespace {

TEST(Hud, GetCommaStringGroupsThousands) {
  // The negative rows make sure that the sign is not counted as a digit, which would give "-,123".
  // The last row is the smallest int, written as a subtraction because 2147483648 does not fit an
  // int; code that simply negates its input would overflow on it.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234, "1,234"},
      {12345, "12,345"},
      {123456, "123,456"},
      {1000000, "1,000,000"},
      {1234567, "1,234,567"},
      {-123, "-123"},
      {-1234, "-1,234"},
      {-1000000, "-1,000,000"},
      {2147483647, "2,147,483,647"},
      {-2147483647 - 1, "-2,147,483,648"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(Hud::GetCommaString(n), text) << n;
}

// Zeros may be dropped only behind the decimal point: 7.50 becomes 7.5, but 10 and 150 must keep
// theirs.
TEST(Hud, ShortNumberDropsWhatAddsNothing) {
  EXPECT_EQ(Hud::ShortNumber(5.0f), "5");
  EXPECT_EQ(Hud::ShortNumber(7.5f), "7.5");
  EXPECT_EQ(Hud::ShortNumber(0.0f), "0");
  EXPECT_EQ(Hud::ShortNumber(12.25f), "12.25");
  EXPECT_EQ(Hud::ShortNumber(10.0f), "10");  // the stats panel shows 10 levels of an attribute
  EXPECT_EQ(Hud::ShortNumber(150.0f), "150");
}

TEST(SkillButton, FillShowsTheRemainingFraction) {
  platform::Scene scene;
  auto& o = scene.CreateObject("Bite");
  auto& sprite = o.AddComponent<platform::UISprite>();
  auto& button = o.AddComponent<SkillButton>();
  // A frame of zero length lets the button find the sprite on its own object without using up any
  // time.
  scene.RunFrames(1, 0.0f);
  EXPECT_EQ(button.filledSprite.Get(), &sprite);
  button.Fire(10.0f);
  // Five of ten seconds leave half the fill. The tolerance of 0.01 is worth 0.1 s, or two of these
  // frames.
  scene.RunSeconds(5.0f, 0.05f);
  EXPECT_NEAR(sprite.FillAmount(), 0.5f, 0.01f);
  EXPECT_TRUE(button.isCooling);
  scene.RunSeconds(5.1f, 0.05f);
  EXPECT_FLOAT_EQ(sprite.FillAmount(), 0.0f);
  EXPECT_FALSE(button.isCooling);
  button.FillInSprite();
  EXPECT_FLOAT_EQ(sprite.FillAmount(), 1.0f);
  // A zero-length cooldown ends at once without dividing by zero.
  button.Fire(0.0f);
  scene.RunFrames(2);
  EXPECT_FALSE(button.isCooling);
  EXPECT_FLOAT_EQ(sprite.FillAmount(), 0.0f);
}

class HudTest : public test::SimFixture {};

TEST_F(HudTest, StatsPanelShowsPercentsAfterTheSign) {
  StartGame();
  auto& a = Sim().attributes;
  a.stat_4_EffectIncreaseAmount[0] = 5;
  Sim().vitals.curHealth = 1234;
  Sim().vitals.maxHealth = 2000;
  Sim().hud.UpdateStatsPanel();
  // With 5 from the attribute and no growl: (5 / 10 + 1) × 5 = 7.5.
  EXPECT_EQ(Sim().hud.statsPanel->stats_critLabel->text, "%7.5");
  EXPECT_EQ(Sim().hud.statsPanel->stats_healthLabel->text, "1,234/2,000");
  Sim().buffs.buffEffectIncreaseAmount = 2;
  Sim().buffs.SetGrowlBuff(3);  // the critical growl adds 5 + 0.5 × effect
  Sim().buffs.ActivateGrowlBuff();
  // The labels are compared only after an explicit refresh, as the buff has changed since the last
  // one.
  Sim().hud.UpdateStatsPanel();
  EXPECT_EQ(Sim().hud.statsPanel->stats_critLabel->text, "%10.5");  // ((5 + 5 + 1) / 10 + 1) × 5
}

TEST_F(HudTest, AnnouncementsRestartTheirTweens) {
  StartGame();
  auto& label = scene->CreateObject("Announcement").AddComponent<platform::UILabel>();
  auto& fade = platform::UITweenAlpha::Begin(label.gameObject, 2.0f, 0.0f);
  // Switched off by hand so that the check below can tell that the announcement itself turned the
  // tween on.
  fade.SetEnabled(false);
  Sim().hud.announcements->announcementLabel = label;
  // The look-up has to follow the assignment of the label, since the tween it should find sits on
  // that label's object.
  Sim().hud.LookUpAnnouncementTweens();
  Sim().hud.MakeAnnouncement("Boss Defeated!");
  EXPECT_EQ(label.text, "Boss Defeated!");
  EXPECT_TRUE(fade.IsEnabled());
  EXPECT_FLOAT_EQ(fade.Factor(), 0.0f);
  // Halfway through the two-second fade, the second announcement has to send the tween back to its
  // start.
  scene->RunSeconds(1.0f);
  Sim().hud.MakeAnnouncement("Again");
  EXPECT_FLOAT_EQ(fade.Factor(), 0.0f);
}

}  // namespace
}  // namespace tw::hud
