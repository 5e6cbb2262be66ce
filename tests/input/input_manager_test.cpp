/*
 * Feeds simulated touches and wheel turns into the input system and checks what comes out: taps,
 * double taps and pinch factors from InputManager's events, and the animal that TouchManager picks
 * under a finger. Input is read frame by frame, so the tests run a frame after each change they
 * want noticed.
 */
#include "input/input_manager.h"

#include <gtest/gtest.h>

#include "core/sim_manager.h"
#include "input/touch_manager.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "support/sim_fixture.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/targeting.h"

namespace tw::input {
namespace {

class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The events are static and outlive the fixture, while the handlers capture this. The ids are
    // kept so that TearDown can remove them; a handler left behind would write into a destroyed
    // test.
    tappedId = InputManager::Tapped.Add([this](InputManager&, const InputEventArgs&) { ++tapped; });
    doubleId = InputManager::DoubleTapped.Add([this](InputManager&, const InputEventArgs&) { ++doubled; });
    pinchId = InputManager::Pinched.Add(
        [this](InputManager&, const InputEventArgs& a) { pinches.push_back(a.pinchDelta); });
  }
  void TearDown() override {
    InputManager::Tapped.Remove(tappedId);
    InputManager::DoubleTapped.Remove(doubleId);
    InputManager::Pinched.Remove(pinchId);
  }
  void Tap() {
    // Press and release get a frame each, so that the manager sees both phases.
    input.TouchDown(0, {100, 100});
    scene.RunFrames(1);
    input.TouchUp(0, {100, 100});
    scene.RunFrames(1);
  }
  // The scene has to be declared first, because the two references below are initialised from it
  // in declaration order.
  platform::Scene scene;
  platform::Input& input = scene.AddSystem<platform::Input>(scene.time);
  InputManager& manager = scene.CreateObject("Input").AddComponent<InputManager>();
  int tapped = 0;
  int doubled = 0;
  std::vector<float> pinches;
  int tappedId = 0, doubleId = 0, pinchId = 0;
};

TEST_F(InputManagerTest, OneTapIsATapAndTwoWithinTheWindowAreOneDoubleTap) {
  Tap();
  // A single tap is reported only once no second one can follow, so the test waits out the window
  // before counting.
  scene.RunSeconds(0.3f);
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(doubled, 0);
  Tap();
  Tap();
  scene.RunSeconds(0.3f);
  // Still 1: a double tap does not count as a tap as well.
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(doubled, 1);
}

TEST_F(InputManagerTest, PinchesFromTheWheelAndFromTwoFingers) {
  input.Wheel({0, 2});
  scene.RunFrames(1);
  ASSERT_EQ(pinches.size(), 1u);
  EXPECT_FLOAT_EQ(pinches[0], 1.2f);
  input.Wheel({0, -2});
  scene.RunFrames(1);
  // Drops what the wheel turned the other way reported, leaving the list to the fingers.
  pinches.clear();
  input.TouchDown(0, {100, 100});
  input.TouchDown(1, {200, 100});
  scene.RunFrames(1);  // both began: the distance is noted
  input.TouchMove(1, {300, 100});
  scene.RunFrames(1);
  ASSERT_EQ(pinches.size(), 1u);
  // The factor is the new distance over the old one: the fingers go from 100 to 200 pixels apart,
  // which gives 2.
  EXPECT_FLOAT_EQ(pinches[0], 2.0f);
  // Two fingers landing on one spot give nothing to divide by.
  input.TouchUp(0, {100, 100});
  input.TouchUp(1, {300, 100});
  scene.RunFrames(2);
  pinches.clear();
  input.TouchDown(2, {50, 50});
  input.TouchDown(3, {50, 50});
  scene.RunFrames(1);
  // The fingers are now 10 apart, but the previous distance was 0, so no factor may be reported.
  input.TouchMove(3, {60, 50});
  scene.RunFrames(1);
  EXPECT_TRUE(pinches.empty());
}

class TouchManagerTest : public test::SimFixture {};

TEST_F(TouchManagerTest, ATapOnATouchColliderOpensTheAnimalsActions) {
  StartGame();
  auto& physics = scene->AddSystem<platform::PhysicsWorld>(*scene);
  (void)physics;
  auto& input = scene->AddSystem<platform::Input>(scene->time);
  auto& cameraObject = scene->CreateObject("MainCamera");
  cameraObject.transform.SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<platform::Camera>();
  auto& touch = scene->CreateObject("Touch").AddComponent<TouchManager>();
  touch.mainCamera = camera;
  auto& animal = scene->CreateObject("Seal");
  animal.tag = "Enemy";
  animal.AddComponent<wildlife::EnemyAggressiveScript>();
  // The collider sits on a child of the animal. The tap hits this zone, yet the target has to be
  // the animal above it.
  auto& zone = scene->CreateObject("Zone", &animal.transform);
  zone.tag = "TouchCollider";
  zone.AddComponent<platform::BoxCollider>().size = {4, 4, 4};
  // Lets the physics world take in the new collider before the tap looks for it.
  scene->RunFixedSteps(1);
  // Projecting the animal's position gives the pixel to touch, whatever the screen size.
  const glm::vec3 centre = camera.WorldToScreenPoint(animal.transform.Position());
  EXPECT_FALSE(Sim().targeting.touchTarget);
  input.TouchDown(1, {centre.x, centre.y});
  scene->RunFrames(1);
  EXPECT_EQ(Sim().targeting.touchTarget.Get(), &animal);
}

}  // namespace
}  // namespace tw::input
