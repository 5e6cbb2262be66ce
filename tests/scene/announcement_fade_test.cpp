#include <gtest/gtest.h>

#include "hud/announcement_panel.h"
#include "hud/experience_panel.h"
#include "hud/hud.h"
#include "platform/ui/ui_label.h"
#include "progression/experience.h"
#include "support/default_sea_test.h"

namespace tw::test {
namespace {

class DefaultSeaAnnouncements : public DefaultSeaTest {};

// The default sea's announcement labels carry the tweens the announcements play: the text shows
// at once, stays a moment and is gone a few seconds later, and a new one shows again.
TEST_F(DefaultSeaAnnouncements, ShowThenFadeAndANewOneShowsAgain) {
  StartDefaultSea(5);
  ASSERT_TRUE(sim->hud.announcements && sim->experience.panel);
  platform::UILabel* announce = sim->hud.announcements->announcementLabel.Get();
  platform::UILabel* gain = sim->experience.panel->experienceGainLabel.Get();
  ASSERT_NE(announce, nullptr);
  ASSERT_NE(gain, nullptr);
  for (int round = 0; round < 2; ++round) {
    sim->hud.MakeAnnouncement("LEVEL UP!");
    sim->experience.ShowExperienceGain("100", "");
    scene->RunFrames(6);
    EXPECT_EQ(announce->text, "LEVEL UP!");
    EXPECT_GT(announce->FinalAlpha(), 0.99f) << round;
    EXPECT_GT(gain->FinalAlpha(), 0.99f) << round;
    scene->RunFrames(60 * 5);
    EXPECT_EQ(announce->FinalAlpha(), 0.0f) << round;
    EXPECT_EQ(gain->FinalAlpha(), 0.0f) << round;
  }
}

}  // namespace
}  // namespace tw::test
