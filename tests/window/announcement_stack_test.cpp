#include "app/window/announcement_stack.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"

namespace tw::window {
namespace {

// One announcement replacing another that still shows keeps the old one under it a moment; one
// replacing a faded one does not; the newest is first and at most a few stay.
TEST(AnnouncementStack, AReplacedAnnouncementStaysAMomentAndFades) {
  platform::Scene scene(1);
  auto& label = scene.CreateObject("AnnouncementLabel").AddComponent<platform::UILabel>();
  AnnouncementStack stack;
  stack.Update(&label, 0.016f);
  label.text = "LEVEL UP!";
  stack.Update(&label, 0.016f);
  EXPECT_TRUE(stack.Ghosts().empty());
  label.text = "Spider Crab Defeated!";
  stack.Update(&label, 0.016f);
  ASSERT_EQ(stack.Ghosts().size(), 1u);
  EXPECT_EQ(stack.Ghosts()[0].text, "LEVEL UP!");
  label.text = "Achievement!";
  stack.Update(&label, 0.016f);
  ASSERT_EQ(stack.Ghosts().size(), 2u);
  EXPECT_EQ(stack.Ghosts()[0].text, "Spider Crab Defeated!");
  stack.Update(&label, 0.0f);  // paused: nothing fades
  EXPECT_EQ(stack.Ghosts().size(), 2u);
  stack.Update(&label, AnnouncementStack::kFadeSeconds);
  EXPECT_TRUE(stack.Ghosts().empty());
  // The label faded out before the next one came: nothing to keep.
  label.SetAlpha(0.0f);
  stack.Update(&label, 0.016f);
  label.text = "+100 EXP";
  label.SetAlpha(1.0f);
  stack.Update(&label, 0.016f);
  EXPECT_TRUE(stack.Ghosts().empty());
  for (int i = 0; i < 6; ++i) {
    label.text = "+" + std::to_string(i) + " EXP";
    stack.Update(&label, 0.016f);
  }
  EXPECT_EQ(stack.Ghosts().size(), AnnouncementStack::kMaxShown);
  stack.Update(nullptr, 0.016f);  // a new scene: no label yet
}

}  // namespace
}  // namespace tw::window
