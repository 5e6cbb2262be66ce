/*
 * Checks how a camera view is chosen from a scene and how it projects world points to the screen.
 * Find looks through the scene's cameras and takes the output size, and the resulting view is
 * compared with the engine camera or with known screen positions. Broken camera values are fed in
 * as well, since the view must stay drawable.
 */
#include "app/window/camera_view.h"

#include <gtest/gtest.h>

#include "camera/chase_camera.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

class CameraViewTest : public ::testing::Test {
 protected:
  // The engine camera projects with the render system's size, so this must equal the 1280 by 720
  // passed to Find in the projection test, or the two results could not match.
  CameraViewTest() {
    platform::RenderSystem& r = platform::RenderSystem::Of(scene);
    r.screenWidth = 1280;
    r.screenHeight = 720;
  }
  platform::Scene scene{7};
};

TEST_F(CameraViewTest, ProjectsAsTheEngineCameraDoes) {
  platform::GameObject& o = scene.CreateObject("Eye");
  o.transform.SetPosition({3.0f, -8.0f, -6.0f});
  o.transform.SetEulerAngles({20.0f, 35.0f, 0.0f});
  auto& cam = o.AddComponent<platform::Camera>();
  cam.fieldOfView = 50.0f;
  const CameraView view = CameraView::Find(scene, 1280, 720);
  // The points lie off centre and at different depths, so an error in rotation, aspect or field of
  // view shows up in at least one of them.
  for (const glm::vec3 p :
       {glm::vec3(3, -8, 10), glm::vec3(10, -12, 4), glm::vec3(-4, -2, 8), glm::vec3(20, 5, 30)}) {
    const glm::vec3 expected = cam.WorldToScreenPoint(p);
    const auto got = view.WorldToScreen(p);
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->x, expected.x, 0.05f) << p.x << "," << p.y << "," << p.z;
    EXPECT_NEAR(got->y, expected.y, 0.05f);
    EXPECT_NEAR(got->z, expected.z, 1e-3f);
  }
  // Behind the camera there is no screen point.
  EXPECT_FALSE(view.WorldToScreen(o.transform.Position() - o.transform.Forward()).has_value());
}

TEST_F(CameraViewTest, ThePlusXSideIsOnTheRight) {
  scene.CreateObject("Eye").AddComponent<platform::Camera>();
  const CameraView view = CameraView::Find(scene, 640, 480);
  // The screen centre is (320, 240). A larger y means higher up, so screen y runs from the bottom.
  EXPECT_GT(view.WorldToScreen({1, 0, 5})->x, 320.0f);
  EXPECT_GT(view.WorldToScreen({0, 1, 5})->y, 240.0f);
  EXPECT_NEAR(view.WorldToScreen({0, 0, 5})->x, 320.0f, 1e-3f);
}

TEST_F(CameraViewTest, TheChaseCameraWinsThenARenderCameraThenAFixedView) {
  // The scene has no camera yet, so the fixed view is the last resort.
  EXPECT_EQ(CameraView::Find(scene, 100, 100).position, CameraView::Fixed(100, 100).position);
  platform::GameObject& plain = scene.CreateObject("Plain");
  plain.transform.SetPosition({1, 2, 3});
  plain.AddComponent<platform::Camera>();
  EXPECT_EQ(CameraView::Find(scene, 100, 100).position, glm::vec3(1, 2, 3));
  platform::GameObject& chase = scene.CreateObject("Chase");
  chase.transform.SetPosition({4, 5, 6});
  chase.AddComponent<camera::ChaseCamera>();
  EXPECT_EQ(CameraView::Find(scene, 100, 100).position, glm::vec3(4, 5, 6));
  // Switching the chase camera off must bring back the plain one: inactive cameras do not count,
  // and the choice is made afresh on each call.
  chase.SetActive(false);
  EXPECT_EQ(CameraView::Find(scene, 100, 100).position, glm::vec3(1, 2, 3));
}

TEST_F(CameraViewTest, NonsenseCameraStateStillGivesADrawableView) {
  platform::GameObject& o = scene.CreateObject("Eye");
  auto& cam = o.AddComponent<platform::Camera>();
  cam.fieldOfView = std::numeric_limits<float>::quiet_NaN();
  cam.nearClipPlane = -1.0f;
  cam.farClipPlane = 0.0f;
  o.transform.SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
  // The size is nonsense too: a height or width of zero would otherwise end up in the aspect ratio
  // as a division by zero or a zero scale.
  const CameraView view = CameraView::Find(scene, 0, -5);
  const glm::mat4 m = view.ViewProjection();
  // A single NaN or infinity in the matrix would spread to the vertices it transforms, so all
  // sixteen entries are checked.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
  }
  EXPECT_GT(view.farClip, view.nearClip);
}

}  // namespace
}  // namespace tw::window
