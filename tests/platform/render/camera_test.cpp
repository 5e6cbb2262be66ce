/*
 * Checks a Camera's conversions between world, viewport and screen coordinates. The fixture builds
 * a scene with one camera and an 800 by 400 screen; fixed cases compare against positions worked
 * out by hand, and a parameterized test converts points there and back under several poses,
 * projections and viewport rectangles. A last case feeds in values that invite division by zero.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  Scene scene;
  // Declared after scene because members are initialized in order and this reference comes from an
  // object created in it.
  Camera& cam = scene.CreateObject("cam").AddComponent<Camera>();
  void SetUp() override {
    RenderSystem::Of(scene).screenWidth = 800;
    RenderSystem::Of(scene).screenHeight = 400;
  }
};

TEST_F(CameraTest, ScreenAxesFollowTheObjectsAxes) {
  cam.fieldOfView = 90.0f;  // half height = depth
  cam.transform.SetPosition({1, 2, 3});
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
  ExpectNear(cam.WorldToScreenPoint({1, 2, 13}), {400, 200, 10}, 1e-3f);          // straight ahead: centre
  // At depth 10 the half height is 10 and the half width, at aspect 2, is 20, so this offset lands
  // exactly on the corner.
  ExpectNear(cam.WorldToViewportPoint({1 + 20, 2 + 10, 13}), {1, 1, 10}, 1e-5f);  // right and up: top right
  // At depth 5 the half extents are 10 and 5, which puts the lower left corner at (-9, -3, 8).
  ExpectNear(cam.ViewportToWorldPoint({0, 0, 5}), {1 - 10, 2 - 5, 8}, 1e-4f);
  cam.transform.SetEulerAngles({0, 90, 0});  // now facing +x, with -z to its right
  ExpectNear(cam.WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}, 1e-5f);
  // This point is 10 ahead and 3 towards -z, so it must fall right of the centre at 400.
  EXPECT_GT(cam.WorldToScreenPoint({11, 2, 0}).x, 400.0f);
}

struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
  float fov;
  bool orthographic;
  ViewportRect rect;
};

// Takes the parameter interface alone, since TestWithParam would add a second Test base beside the
// one from CameraTest.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTrip, ConversionsUndoEachOther) {
  const Pose& p = GetParam();
  cam.transform.SetPosition(p.position);
  cam.transform.SetEulerAngles(p.euler);
  cam.fieldOfView = p.fov;
  cam.orthographic = p.orthographic;
  cam.rect = p.rect;
  const glm::vec3 worlds[] = {{0, 0, 0}, {5, -3, 40}, {-12, 7, 9}, {100, 20, -50}};
  for (const glm::vec3& w : worlds) {
    // Starts 10 units ahead and adds a tenth of w, which keeps the samples in front of the camera:
    // the last one has depth 5 in the unrotated pose.
    const glm::vec3 inFront = cam.transform.Position() + cam.transform.Forward() * 10.0f + w * 0.1f;
    const glm::vec3 screen = cam.WorldToScreenPoint(inFront);
    ExpectNear(cam.ScreenToWorldPoint(screen), inFront, 1e-3f);
    ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screen)), screen, 1e-3f);
    // The ray through a point's screen position passes through the point.
    const Ray ray = cam.ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // With a unit direction the dot product is the distance along the ray to its closest point, so
    // GetPoint gives back the sample only if the ray passes through it.
    const float along = glm::dot(inFront - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), inFront, 1e-3f);
  }
  const Ray centre = cam.ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, cam.transform.Forward(), 1e-5f);
  // Rays start on the near plane, not at the camera's position.
  ExpectNear(centre.origin, cam.transform.Position() + cam.transform.Forward() * cam.nearClipPlane, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraRoundTrip,
    ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, 60.0f, false, {}},
                      Pose{{3, 10, -8}, {20, 130, 0}, 75.0f, false, {}},
                      Pose{{-5, 1, 2}, {-35, 270, 10}, 55.0f, false, {0.5f, 0, 0.5f, 1}},
                      Pose{{0, 50, 0}, {90, 0, 0}, 60.0f, true, {0.1f, 0.2f, 0.6f, 0.5f}}));

// An empty rectangle, a zero field of view and a point at depth 0 are combined; only finite
// results are required, not particular ones.
TEST_F(CameraTest, DegenerateInputsGiveFiniteResults) {
  cam.rect = {0, 0, 0, 0};
  cam.fieldOfView = 0.0f;
  const glm::vec3 s = cam.WorldToScreenPoint(cam.transform.Position());
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
  const Ray r = cam.ScreenPointToRay({10, 10, 0});
  EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.direction.y));
}

}  // namespace
}  // namespace tw::platform
