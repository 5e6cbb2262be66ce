/*
 * Checks that transforms turn local values into world values and back through their parents, and
 * that bad input or a parent cycle is refused. Objects are made in a scene, placed through one set
 * of calls and read through another, so a mistake in either direction shows. Most comparisons
 * allow a small error, but the combined setter is held to the exact bits of the two separate ones.
 * The last case tests the Euler order directly on quaternions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/epsilon.hpp>
#include <limits>

#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// Compares component by component, so a failure names the axis that is off.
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
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's 10
  // to (12, 0, 0).
  ExpectNear(child.transform.Position(), {12, 0, 0});  // +z of a parent turned right is +x
  ExpectNear(child.transform.Forward(), {1, 0, 0});
  ExpectNear(child.transform.LossyScale(), {2, 2, 2});
  ExpectNear(parent.transform.InverseTransformPoint(child.transform.Position()), {0, 0, 1});

  child.transform.SetPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0); yaw leaves y alone and dividing by the scale of
  // 2 gives 2.5.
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
  // b was never moved or turned, so under it world and local positions agree.
  ExpectNear(c.transform.Position(), c.transform.LocalPosition());
  // A cycle is refused.
  c.transform.SetParent(&a.transform);
  // c already sits under a, so this would close a loop; a stays without a parent.
  a.transform.SetParent(&c.transform);
  EXPECT_EQ(a.transform.Parent(), nullptr);
}

TEST(Transform, LookAtRotateAndTranslate) {
  Scene scene;
  Transform& t = scene.CreateObject("t").transform;
  t.LookAt({0, 0, -5});
  ExpectNear(t.Forward(), {0, 0, -1});
  // The quaternion takes w first, so this is the identity and clears the earlier turn.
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

// The physics write-back sets both at once; the result must be SetPosition then SetRotation to
// the last bit, whatever the chain above, and a refused value is refused the same way.
TEST(Transform, SetPositionAndRotationIsSetPositionThenSetRotation) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    int depth;  // parents above the object
    glm::vec3 position;
    glm::quat rotation;
  } cases[] = {
      {0, {1.5f, -2.25f, 3.1f}, glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f))},
      {1, {1.5f, -2.25f, 3.1f}, glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f))},
      {1, {-7.0f, 0.3f, 11.0f}, glm::quat(0.6f, 0.0f, 0.8f, 0.0f)},
      {2, {1.5f, -2.25f, 3.1f}, glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f))},
      {1, {nan, 0.0f, 0.0f}, glm::quat(0.6f, 0.0f, 0.8f, 0.0f)},
      {1, {1.0f, 2.0f, 3.0f}, glm::quat(nan, 0.0f, 0.0f, 0.0f)},
  };
  for (const auto& c : cases) {
    Scene scene;
    Transform* parent = nullptr;
    for (int i = 0; i < c.depth; ++i) {
      GameObject& p = scene.CreateObject("p", parent);
      // Each level gets an offset, a tilt and an uneven scale, so that the order of the arithmetic
      // affects the last bits. The yaw differs by level: 35 degrees, then 55.
      p.transform.SetLocalPosition({3.0f + i, -1.0f, 0.7f});
      p.transform.SetLocalEulerAngles({10.0f, 35.0f + 20.0f * i, -5.0f});
      p.transform.SetLocalScale({1.5f, 0.5f, 2.0f});
      parent = &p.transform;
    }
    Transform& one = scene.CreateObject("one", parent).transform;
    Transform& two = scene.CreateObject("two", parent).transform;
    one.SetPosition(c.position);
    one.SetRotation(c.rotation);
    // Both objects start equal under the same parent, so any difference comes from the way they
    // were set.
    two.SetPositionAndRotation(c.position, c.rotation);
    SCOPED_TRACE(c.depth);
    // Comparing bytes is stricter than ==, which treats 0 and -0 as equal. Taking the address also
    // relies on LocalPosition returning a reference to stored data.
    EXPECT_EQ(std::memcmp(&one.LocalPosition(), &two.LocalPosition(), sizeof(glm::vec3)), 0);
    EXPECT_EQ(std::memcmp(&one.LocalRotation(), &two.LocalRotation(), sizeof(glm::quat)), 0);
    // The combined call must count its changes like the two calls, also where a value is refused,
    // since the counter shows others that something moved.
    EXPECT_EQ(one.ChangeCount(), two.ChangeCount());
  }
}

TEST(Transform, NonFiniteValuesAreRefused) {
  Scene scene;
  Transform& t = scene.CreateObject("t").transform;
  t.SetPosition({1, 2, 3});
  // One bad component refuses the whole vector, so y and z keep their old values too.
  t.SetPosition({std::nanf(""), 0, 0});
  ExpectNear(t.Position(), {1, 2, 3});
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // Pitch down by 90 then yaw right by 90: forward ends pointing down.
  glm::quat q = math::Euler(90, 90, 0);
  ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
  // Roll then yaw: right axis turned up then yawed stays up.
  ExpectNear(math::Euler(0, 90, 90) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Angles come back in the range from 0 to 360, so the roll of -10 reads as 350.
  ExpectNear(math::ToEuler(math::Euler(30, 200, -10)), {30, 200, 350}, 1e-3f);
}

}  // namespace
}  // namespace tw::platform
