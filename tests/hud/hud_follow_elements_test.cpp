#include "hud/hud_follow_elements.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"

namespace tw::hud {
namespace {

struct Box {
  glm::vec2 lo, hi;
};

Box BoxOf(const platform::UIWidget& w) {
  const glm::vec2 at(w.transform.LocalPosition());
  return {at - w.size * 0.5f, at + w.size * 0.5f};
}

bool Overlap(const Box& a, const Box& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

// The panel built for scenes that list none: a thin bar over the animal, the level on a badge
// at the bar's end, the eating pips under the bar, nothing over the animal itself.
TEST(HUDFollowElements, ABuiltPanelIsAThinBarWithALevelBadgeAboveTheAnimal) {
  platform::Scene scene(4);
  const HUDFollowElements e = HUDFollowElements::Build(scene, 0, 5);
  ASSERT_TRUE(e.panel && e.followScript && e.healthSlider && e.levelLabel && e.levelOutlineSprite &&
              e.damageLabel);
  EXPECT_FALSE(e.panel->ActiveSelf());
  EXPECT_TRUE(e.IsFree());
  const Box bar = BoxOf(*e.healthSlider.Get());
  EXPECT_LE(bar.hi.y - bar.lo.y, 10.0f);
  EXPECT_GE(bar.hi.x - bar.lo.x, 60.0f);
  EXPECT_LE(bar.hi.x - bar.lo.x, 120.0f);
  const Box badge = BoxOf(*e.levelOutlineSprite.Get());
  EXPECT_EQ(badge.hi.x - badge.lo.x, badge.hi.y - badge.lo.y);  // round
  EXPECT_LT(badge.hi.x - badge.lo.x, 40.0f);
  EXPECT_LE(badge.hi.x, bar.lo.x + 4.0f);  // at the bar's left end, not over it
  // The level reads on the badge, drawn over it.
  EXPECT_EQ(glm::vec2(e.levelLabel->transform.LocalPosition()), (badge.lo + badge.hi) * 0.5f);
  EXPECT_GT(e.levelLabel->depth, e.levelOutlineSprite->depth);
  EXPECT_LE(e.levelLabel->fontSize, 18);
  ASSERT_EQ(e.eatPercentageSprites.size(), 5u);
  std::vector<Box> parts{bar, badge};
  for (const auto& pip : e.eatPercentageSprites) {
    const Box p = BoxOf(*pip.Get());
    EXPECT_LE(p.hi.y, bar.lo.y);  // under the bar
    EXPECT_FALSE(Overlap(p, badge));
    for (const auto& other : e.eatPercentageSprites) {
      if (other.Get() != pip.Get()) EXPECT_FALSE(Overlap(p, BoxOf(*other.Get())));
    }
    parts.push_back(p);
  }
  // Nothing covers the followed point (the animal): every part sits above it.
  for (const Box& p : parts) EXPECT_GT(p.lo.y, 10.0f);
  EXPECT_GT(e.damageLabel->transform.LocalPosition().y, bar.hi.y);
}

}  // namespace
}  // namespace tw::hud
