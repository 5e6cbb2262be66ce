/*
 * Checks that one Share call gives a scene the window's pixel size and its camera's projection, so
 * that a widget following an object lands over it. The fixture builds a camera, a target and a
 * slider that follows the target. Tests share first and then run a frame before they look at where
 * the widget is.
 */
#include "app/window/screen_link.h"

#include <gtest/gtest.h>

#include "app/window/hud_painter.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"

namespace tw::window {
namespace {

class ScreenLinkTest : public ::testing::Test {
 protected:
  ScreenLinkTest() {
    eye = &scene.CreateObject("Eye");
    eye->AddComponent<platform::Camera>();
    animal = &scene.CreateObject("Animal");
    // In front of the unturned camera but off its axis, so a widget left at the screen's centre
    // would not pass.
    animal->transform.SetPosition({2, 1, 10});
    platform::GameObject& bar = scene.CreateObject("AnimalHealth");
    slider = &bar.AddComponent<platform::UISlider>();
    slider->size = {60, 8};
    follow = &bar.AddComponent<platform::UIFollowTarget>();
    follow->SetTarget(animal);
  }
  platform::Scene scene{11};
  // The scene owns what these point to; the constructor fills them in.
  platform::GameObject* eye = nullptr;
  platform::GameObject* animal = nullptr;
  platform::UISlider* slider = nullptr;
  platform::UIFollowTarget* follow = nullptr;
  ScreenLink link;
};

TEST_F(ScreenLinkTest, TheSceneConvertsWithTheWindowsPixels) {
  link.Share(scene, {1920, 1080});
  EXPECT_EQ(platform::RenderSystem::Of(scene).screenWidth, 1920);
  EXPECT_EQ(platform::RenderSystem::Of(scene).screenHeight, 1080);
  EXPECT_EQ(platform::UISystem::Of(scene).screenSize, glm::vec2(1920, 1080));
  // Each axis is raised to at least 1, so later code never divides by a zero size.
  link.Share(scene, {0, -3});  // a minimised window
  EXPECT_EQ(platform::UISystem::Of(scene).screenSize, glm::vec2(1, 1));
}

TEST_F(ScreenLinkTest, FollowWidgetsSitOverTheirTargetAsTheCameraSeesIt) {
  link.Share(scene, {1280, 720});
  scene.RunFrames(1);
  const platform::UISystem& ui = platform::UISystem::Of(scene);
  const glm::vec3 expected =
      eye->GetComponent<platform::Camera>()->WorldToScreenPoint(animal->transform.Position());
  ASSERT_TRUE(follow->IsOnScreen());
  // The camera answers in pixels while the slider's position is in layout units, so the point is
  // converted before comparing.
  const glm::vec2 at = ui.ScreenToUI({expected.x, expected.y});
  EXPECT_NEAR(slider->UIPosition().x, at.x, 0.05f);
  EXPECT_NEAR(slider->UIPosition().y, at.y, 0.05f);
  // The camera turns away: the widget is behind it and not drawn.
  HudPainter painter;
  PaintBatch batch;
  painter.Paint(scene, {}, batch);
  EXPECT_GT(batch.Vertices().size(), 0u);
  eye->transform.SetEulerAngles({0, 180, 0});
  scene.RunFrames(1);
  EXPECT_FALSE(follow->IsOnScreen());
  // Without this the vertices of the first painting would still be counted.
  batch.Clear();
  painter.Paint(scene, {}, batch);
  EXPECT_EQ(batch.Vertices().size(), 0u);
}

TEST_F(ScreenLinkTest, ANewSceneGetsItsOwnProjection) {
  link.Share(scene, {1280, 720});
  platform::Scene other(12);
  platform::GameObject& far = other.CreateObject("Eye");
  far.transform.SetPosition({100, 0, 0});
  far.AddComponent<platform::Camera>();
  link.Share(other, {1280, 720});
  const auto& project = platform::UISystem::Of(other).worldToScreen;
  ASSERT_TRUE(project);
  // This camera stands at x = 100, so a point straight ahead falls at half of 1280. Projected
  // through the first scene's camera at x = 0, it would land far to the right.
  EXPECT_NEAR(project({100, 0, 10})->x, 640.0f, 1e-3f);
}

}  // namespace
}  // namespace tw::window
