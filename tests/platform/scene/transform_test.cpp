#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  Scene scene;
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform);
  parent.transform.SetPosition({10, 0, 0});
  parent.transform.SetEulerAngles({0, 90, 0});
  parent.transform.SetLocalScale(2.0f);
  child.transform.SetLocalPosition({0, 0, 1});
  ExpectNear(child.transform.Position(), {12, 0, 0});  // +z of a parent turned right is +x
  ExpectNear(child.transform.Forward(), {1, 0, 0});
  ExpectNear(child.transform.LossyScale(), {2, 2, 2});
  ExpectNear(parent.transform.InverseTransformPoint(child.transform.Position()), {0, 0, 1});

  child.transform.SetPosition({10, 5, 0});
  ExpectNear(child.transform.LocalPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c");
  a.transform.SetPosition({1, 2, 3});
  a.transform.SetEulerAngles({0, 45, 0});
  c.transform.SetPosition({5, 5, 5});
  c.transform.SetParent(&a.transform, true);
  ExpectNear(c.transform.Position(), {5, 5, 5});
  c.transform.SetParent(&b.transform, false);
  ExpectNear(c.transform.Position(), c.transform.LocalPosition());
  // A cycle is refused.
  c.transform.SetParent(&a.transform);
  a.transform.SetParent(&c.transform);
  EXPECT_EQ(a.transform.Parent(), nullptr);
}

TEST(Transform, LookAtRotateAndTranslate) {
  Scene scene;
  Transform& t = scene.CreateObject("t").transform;
  t.LookAt({0, 0, -5});
  ExpectNear(t.Forward(), {0, 0, -1});
  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.Rotate({0, 90, 0});
  ExpectNear(t.Forward(), {1, 0, 0});
  t.Translate({0, 0, 2});  // along its own forward
  ExpectNear(t.Position(), {2, 0, 0});
  t.Translate({0, 1, 0}, Space::World);
  ExpectNear(t.Position(), {2, 1, 0});
  t.LookAt(t.Position());  // a zero direction leaves the rotation alone
  ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(Transform, NonFiniteValuesAreRefused) {
  Scene scene;
  Transform& t = scene.CreateObject("t").transform;
  t.SetPosition({1, 2, 3});
  t.SetPosition({std::nanf(""), 0, 0});
  ExpectNear(t.Position(), {1, 2, 3});
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // Pitch down by 90 then yaw right by 90: forward ends pointing down.
  glm::quat q = math::Euler(90, 90, 0);
  ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
  // Roll then yaw: right axis turned up then yawed stays up.
  ExpectNear(math::Euler(0, 90, 90) * glm::vec3(1, 0, 0), {0, 1, 0});
  ExpectNear(math::ToEuler(math::Euler(30, 200, -10)), {30, 200, 350}, 1e-3f);
}

}  // namespace
}  // namespace tw::platform
