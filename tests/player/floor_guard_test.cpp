#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/chase_camera.h"
#include "platform/input/input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/scene.h"
#include "player/floor_guard.h"
#include "player/player_controller.h"
#include "support/default_sea_test.h"

namespace tw::player {
namespace {

// How far a capsule reaches into a height field, as the physics' rays see the field: for points
// along its straight part, the vertical depth under the surface of the sphere's point nearest
// the slope there, turned into depth along the slope's normal. Every point measured is a point
// of the capsule, so a capsule clear of the floor never reads as inside it.
float CapsuleDepth(const platform::PhysicsWorld& world, const platform::CapsuleCollider& capsule,
                   platform::LayerMask floorLayers) {
  const float r = capsule.radius;
  const float half = std::max(0.5f * capsule.height - r, 0.0f);
  glm::vec3 along(0.0f);
  along[capsule.direction] = 1.0f;
  along = capsule.transform.Rotation() * along;
  const glm::vec3 mid = capsule.transform.TransformPoint(capsule.center);
  auto floorAt = [&](const glm::vec3& p, platform::RaycastHit& hit) {
    return world.Raycast({p.x, p.y + 100.0f, p.z}, {0, -1, 0}, hit, 400.0f, floorLayers) && hit.collider &&
           dynamic_cast<const platform::TerrainCollider*>(hit.collider) != nullptr;
  };
  float deepest = -1e9f;
  for (int i = 0; i <= 4; ++i) {
    const glm::vec3 s = mid + along * (half * (static_cast<float>(i) / 2.0f - 1.0f));
    platform::RaycastHit under;
    if (!floorAt(s, under)) continue;
    for (const glm::vec3& towards : {under.normal, glm::vec3(0, 1, 0)}) {
      const glm::vec3 p = s - towards * r;
      platform::RaycastHit there;
      if (floorAt(p, there)) deepest = std::max(deepest, (there.point.y - p.y) * there.normal.y);
    }
  }
  return deepest;
}

// ---- a body left inside the floor ----

// A capsule teleported into a slope, as a turn written to the transform leaves it: the guard lifts
// it straight up until it only touches, and keeps no speed into the floor beyond the slack.
TEST(FloorGuard, LiftsASunkBodyStraightUpAndTakesItsSpeedIntoTheFloor) {
  platform::Scene scene(1);
  auto& world = scene.AddSystem<platform::PhysicsWorld>(scene);
  platform::GameObject& ground = scene.CreateObject("Ground");
  ground.transform.SetPosition({-20, 0, -20});
  std::vector<float> heights(9 * 9);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) heights[static_cast<size_t>(r * 9 + c)] = 1.5f * 5.0f * static_cast<float>(c);
  }
  auto& field = ground.AddComponent<platform::TerrainCollider>();
  ASSERT_TRUE(field.SetHeights(9, 9, heights, 5.0f, 5.0f));  // a 56-degree slope up along x
  platform::GameObject& o = scene.CreateObject("Body");
  auto& body = o.AddComponent<platform::Rigidbody>();
  auto& capsule = o.AddComponent<platform::CapsuleCollider>();
  capsule.center = {0, 0.35f, 0};
  capsule.radius = 0.35f;
  capsule.height = 1.2f;
  capsule.direction = 0;
  const float surface = 1.5f * 20.0f;  // at x = 0
  o.transform.SetPosition({0.0f, surface - 0.6f, 0.0f});
  body.velocity = {6.0f, -4.0f, 1.0f};
  scene.RunFixedSteps(1);
  o.transform.SetPosition({0.0f, surface - 0.6f, 0.0f});
  body.velocity = {6.0f, -4.0f, 1.0f};
  ASSERT_GT(CapsuleDepth(world, capsule, platform::kAllLayers), 0.5f);

  FloorGuard guard;
  EXPECT_TRUE(guard.Keep(scene, body, capsule, 0.02f));
  EXPECT_LE(CapsuleDepth(world, capsule, platform::kAllLayers), FloorGuard::kSlack + 1e-3f);
  EXPECT_GT(CapsuleDepth(world, capsule, platform::kAllLayers), -0.02f);  // touching, not thrown clear
  EXPECT_FLOAT_EQ(o.transform.Position().x, 0.0f);
  EXPECT_FLOAT_EQ(o.transform.Position().z, 0.0f);
  const glm::vec3 n = glm::normalize(glm::vec3(-1.5f, 1.0f, 0.0f));
  EXPECT_GE(glm::dot(body.velocity, n), -FloorGuard::kSlack / 0.02f - 1e-3f);
  EXPECT_NEAR(body.velocity.z, 1.0f, 1e-4f);  // along the slope it keeps its speed

  // Clear of the floor it is left alone.
  o.transform.SetPosition({0.0f, surface + 5.0f, 0.0f});
  body.velocity = {0.0f, -1.0f, 0.0f};
  EXPECT_FALSE(guard.Keep(scene, body, capsule, 0.02f));
  EXPECT_EQ(body.velocity, glm::vec3(0.0f, -1.0f, 0.0f));
}

// ---- the player in the default sea ----

// Watches the player's body after every physics step: the deepest it reached into the floor.
class DepthWatch : public platform::FrameSystem {
 public:
  DepthWatch(platform::Scene& scene, const platform::CapsuleCollider& capsule, platform::LayerMask floor)
      : scene_(scene), capsule_(capsule), floor_(floor) {}
  void PhysicsStep(float /*stepLength*/) override {
    const auto* world = scene_.GetSystem<platform::PhysicsWorld>();
    if (!world) return;
    const float d = CapsuleDepth(*world, capsule_, floor_);
    if (d > deepest) {
      deepest = d;
      where = capsule_.transform.Position();
    }
  }
  float deepest = -1e9f;
  glm::vec3 where{0.0f};

 private:
  platform::Scene& scene_;
  const platform::CapsuleCollider& capsule_;
  platform::LayerMask floor_;
};

struct SeaCase {
  const char* name;
  bool island;  // the steepest flank above the water, else the steepest slope under it
  float yaw;    // of the camera, from straight up the slope
  float pitch;  // of the camera
  bool sprint;
  float seconds;
};

class FloorGuardSeaTest : public test::DefaultSeaTest {
 protected:
  // The steepest grid point of the sea floor inside the middle of the sea, above or below the
  // water line; returns its point and the direction up the slope.
  void Steepest(bool island, glm::vec3& at, glm::vec2& uphill) {
    const platform::GameObject* o = scene->Find("SeaFloor");
    ASSERT_NE(o, nullptr);
    floor = o->GetComponent<platform::TerrainCollider>();
    ASSERT_NE(floor, nullptr);
    const int n = floor->Columns();
    const std::vector<float>& h = floor->Heights();
    auto height = [&](int c, int r) { return h[static_cast<size_t>(r * n + c)]; };
    float best = -1.0f;
    for (int r = 1; r + 1 < floor->Rows(); ++r) {
      for (int c = 1; c + 1 < n; ++c) {
        const glm::vec3 p =
            floor->transform.TransformPoint({static_cast<float>(c) * floor->CellSizeX(), height(c, r),
                                             static_cast<float>(r) * floor->CellSizeZ()});
        if (glm::length(glm::vec2(p.x, p.z)) > 250.0f) continue;
        if (island ? !(p.y > 1.5f && p.y < 10.0f) : !(p.y < -8.0f && p.y > -40.0f)) continue;
        const glm::vec2 g((height(c + 1, r) - height(c - 1, r)) / (2.0f * floor->CellSizeX()),
                          (height(c, r + 1) - height(c, r - 1)) / (2.0f * floor->CellSizeZ()));
        if (glm::length(g) > best) {
          best = glm::length(g);
          at = p;
          uphill = glm::normalize(g);
        }
      }
    }
    ASSERT_GT(best, 1.0f) << "no slope steeper than 45 degrees";
  }

  // Puts the player at rest over the slope there, a hand's breadth and `above` metres over it.
  void RestOnSlope(const glm::vec3& at, float above = 0.0f) {
    const platform::CapsuleCollider* capsule = player->Looks().bodyCollider.Get();
    ASSERT_NE(capsule, nullptr);
    glm::vec3 q;
    glm::vec3 n;
    ASSERT_TRUE(floor->SurfaceAt(at.x, at.z, q, n));
    player->transform.SetPosition(q + n * 0.05f +
                                  glm::vec3(0, capsule->radius / n.y - capsule->radius + above, 0));
    player->Looks().myRigidbody->velocity = glm::vec3(0.0f);
  }

  platform::TerrainCollider* floor = nullptr;
};

// The steering owns the heading: a spin the body picked up from the floor is dropped before the
// next step, as it would skew the contacts; off the floor it is left to the physics.
TEST_F(FloorGuardSeaTest, OnTheFloorTheBodyKeepsNoSpinOfItsOwn) {
  StartDefaultSea(5);
  glm::vec3 at(0.0f);
  glm::vec2 uphill(0.0f);
  Steepest(false, at, uphill);
  platform::Rigidbody* body = player->Looks().myRigidbody.Get();
  ASSERT_NE(body, nullptr);
  const struct {
    const char* name;
    float above;  // metres over the slope
    bool spins;
  } cases[] = {
      {"on the floor", 0.0f, false}, {"in open water", 4.0f, true}, {"on the floor again", 0.0f, false}};
  for (const auto& c : cases) {
    RestOnSlope(at, c.above);
    body->angularVelocity = {0.0f, 9.0f, 0.0f};
    scene->RunFixedSteps(1);
    EXPECT_EQ(std::abs(body->angularVelocity.y) > 1.0f, c.spins) << c.name << ": " << body->angularVelocity.y;
  }
}

class FloorGuardSlopeTest : public FloorGuardSeaTest, public ::testing::WithParamInterface<SeaCase> {};

// Sprinting into the steepest slope of the sea with the camera pitched (the body turns with it
// every frame), and flopping stranded on the steepest island flank: after every physics step the
// body is at most a few centimetres into the floor.
TEST_P(FloorGuardSlopeTest, TheBodyNeverSinksIntoTheFloor) {
  const SeaCase& c = GetParam();
  StartDefaultSea(5);
  glm::vec3 at(0.0f);
  glm::vec2 uphill(0.0f);
  Steepest(c.island, at, uphill);
  const platform::CapsuleCollider* capsule = player->Looks().bodyCollider.Get();
  platform::Rigidbody* body = player->Looks().myRigidbody.Get();
  camera::ChaseCamera* cam = player->Looks().myCamController.Get();
  ASSERT_NE(capsule, nullptr);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(cam, nullptr);
  RestOnSlope(at);
  const float yaw = glm::degrees(std::atan2(uphill.x, uphill.y)) + c.yaw;
  cam->SetNewRotationY(yaw);
  cam->SetNewRotationX(c.pitch);
  auto& watch = scene->AddSystem<DepthWatch>(*scene, *capsule, platform::LayerBit(floor->gameObject.Layer()));

  // The move stick sits at (200, 200) on the HUD: a finger holds it forward.
  auto* input = scene->GetSystem<platform::Input>();
  ASSERT_NE(input, nullptr);
  input->TouchDown(1, {200, 200});
  scene->RunFrames(1);
  input->TouchMove(1, {200, 300});
  if (c.sprint) player->Run();
  const int frames = static_cast<int>(c.seconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    cam->SetNewRotationX(c.pitch);
    scene->RunFrames(1);
  }
  EXPECT_LT(watch.deepest, 0.05f) << "at (" << watch.where.x << ", " << watch.where.y << ", " << watch.where.z
                                  << ")";
}

INSTANTIATE_TEST_SUITE_P(Slopes, FloorGuardSlopeTest,
                         ::testing::Values(SeaCase{"SprintUpTheSlopeNoseUp", false, 0, -70, true, 4},
                                           SeaCase{"SprintUpTheSlopeLevel", false, 0, 0, true, 4},
                                           SeaCase{"SprintAcrossTheSlope", false, 90, -40, true, 4},
                                           SeaCase{"SprintDownTheSlopeNoseDown", false, 180, 60, true, 4},
                                           SeaCase{"SwimIntoTheSlope", false, 0, 20, false, 6},
                                           SeaCase{"FlopOnTheIslandFlank", true, 0, 0, false, 30},
                                           SeaCase{"FlopAcrossTheIslandFlank", true, 90, 0, false, 30}),
                         [](const ::testing::TestParamInfo<SeaCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tw::player
