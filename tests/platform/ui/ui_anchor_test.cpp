#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {
namespace {

// One screen shape: the UI units per pixel it gets and where a widget laid out at the
// reference's top-right corner, under an anchor to that corner, ends up in UI space.
struct ScreenCase {
  glm::vec2 screen;
  float unitsPerPixel;
  glm::vec2 topRightWidget;
};

class UIAnchorTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UIAnchorTest, ReferenceLayoutFitsAndCornerGroupsKeepToTheirCorner) {
  const ScreenCase& c = GetParam();
  Scene scene{3};
  UISystem& ui = UISystem::Of(scene);
  ui.screenSize = c.screen;
  EXPECT_NEAR(ui.UIUnitsPerPixel(), c.unitsPerPixel, 1e-4f);
  // The whole reference layout fits: the UI space is at least the reference on both axes.
  EXPECT_GE(ui.UISize().x, ui.referenceResolution.x - 0.01f);
  EXPECT_GE(ui.UISize().y, ui.referenceResolution.y - 0.01f);

  GameObject& group = scene.CreateObject("TopRight");
  group.AddComponent<UIAnchor>().side = {1.0f, 1.0f};
  GameObject& button = scene.CreateObject("Button", &group.transform);
  button.transform.SetLocalPosition({1220.0f, 660.0f, 0.0f});
  auto& sprite = button.AddComponent<UISprite>();
  sprite.raycastTarget = true;
  GameObject& middle = scene.CreateObject("Middle");
  middle.AddComponent<UIAnchor>();  // (0.5, 0.5)
  scene.RunFrames(1);

  EXPECT_NEAR(sprite.UIPosition().x, c.topRightWidget.x, 0.01f);
  EXPECT_NEAR(sprite.UIPosition().y, c.topRightWidget.y, 0.01f);
  // As far from the screen's corner as it was from the reference's.
  EXPECT_NEAR(ui.UISize().x - sprite.UIPosition().x, 60.0f, 0.01f);
  EXPECT_NEAR(ui.UISize().y - sprite.UIPosition().y, 60.0f, 0.01f);
  // A centred group is as far from both sides.
  const glm::vec2 m(middle.transform.Position());
  EXPECT_NEAR(m.x + 640.0f, ui.UISize().x * 0.5f, 0.01f);
  EXPECT_NEAR(m.y + 360.0f, ui.UISize().y * 0.5f, 0.01f);
  // Touches find the widget where it is drawn.
  EXPECT_EQ(ui.WidgetAt(sprite.UIPosition()), &sprite);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UIAnchorTest,
                         ::testing::Values(ScreenCase{{1280, 720}, 1.0f, {1220, 660}},  // the reference, 16:9
                                           ScreenCase{{1280, 800}, 1.0f, {1220, 740}},  // 16:10: room above
                                           ScreenCase{{800, 600}, 1.6f, {1220, 900}},   // 4:3, small
                                           ScreenCase{
                                               {2560, 1080}, 720.0f / 1080.0f, {1646.667f, 660}},  // 21:9
                                           ScreenCase{{640, 720}, 2.0f, {1220, 1380}}));  // a narrowed window

TEST(UIAnchor, SafeMarginKeepsSidesInsideAndFollowsAResize) {
  Scene scene{3};
  UISystem& ui = UISystem::Of(scene);
  ui.safeMargin = 10.0f;
  GameObject& left = scene.CreateObject("BottomLeft");
  left.AddComponent<UIAnchor>().side = {0.0f, 0.0f};
  GameObject& right = scene.CreateObject("TopRight");
  right.AddComponent<UIAnchor>().side = {1.0f, 1.0f};
  ui.screenSize = {1280, 720};
  scene.RunFrames(1);
  EXPECT_EQ(glm::vec2(left.transform.Position()), glm::vec2(10, 10));
  EXPECT_EQ(glm::vec2(right.transform.Position()), glm::vec2(-10, -10));
  ui.screenSize = {1920, 720};  // made wider: the right group moves with the side
  scene.RunFrames(1);
  EXPECT_EQ(glm::vec2(left.transform.Position()), glm::vec2(10, 10));
  EXPECT_EQ(glm::vec2(right.transform.Position()), glm::vec2(630, -10));
}

}  // namespace
}  // namespace tw::platform
