/*
 * Runs the player in a physics scene with a sea, a move stick and a chase camera, and checks how
 * stick input becomes thrust, turning and camera orbit, and how water, ground, prey and death
 * change that. A test calls Begin first, which starts the game and gives the body plain mass and
 * drag; then it places the body, sets the stick and advances frames or physics steps. Detector
 * spheres on the player turn trigger contacts with the sea into swimming and oxygen state.
 * Settings are tested by writing them, reloading the game and reading them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "camera/chase_camera.h"
#include "core/save_keys.h"
#include "core/vitals.h"
#include "family/mate_behavior_controller.h"
#include "input/ui_joystick.h"
#include "platform/animation/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_slider.h"
#include "player/player_controller.h"
#include "player/swim_detection.h"
#include "support/log_capture.h"
#include "support/sim_fixture.h"

namespace tw::player {
namespace {

// These are layer indices, as SetLayer takes them. The player's groundLayers is a mask, so the
// ground index goes through LayerBit first.
constexpr int kGroundLayer = 8;
constexpr int kWaterLayer = 4;

// The game scene of the fixture with physics, a sea whose top is at y = 0, the move stick, the
// player's detector spheres, its camera and the turn-speed slider. The player is kind 0 at
// level 1 (thrust factor 1); its body has no drag and a mass of 1, so one physics step of
// thrust F adds F × 0.02 to its speed.
class PlayerLocomotionTest : public test::SimFixture {
 protected:
  // Set in the constructor so that it is in place before a test starts the game.
  PlayerLocomotionTest() { withPhysics = true; }

  void BuildExtras() override {
    platform::Scene& s = *scene;
    sea = &s.CreateObject("Sea");
    sea->tag = "Water";
    sea->SetLayer(kWaterLayer);
    auto& water = sea->AddComponent<platform::BoxCollider>();
    water.isTrigger = true;
    // A height of 100 around a centre at y = -50 spans -100 to 0, which puts the surface at 0.
    // Being a trigger, the box reports contact without holding the body up.
    water.size = {400, 100, 400};
    water.center = {0, -50, 0};

    stick = &s.CreateObject("MoveStick").AddComponent<input::UIJoystick>();
    player->Locomotion().fullJoystick = stick;
    for (const char* name : {"SwimDetector", "SubmergedDetector"}) {
      platform::GameObject* sphere =
          player->transform.Find(name) ? &player->transform.Find(name)->gameObject : nullptr;
      // A failed assertion leaves just this function, not the test that led here, so the setup
      // after it would be missing.
      ASSERT_NE(sphere, nullptr);
      sphere->AddComponent<SwimDetection>().myPlayer = player;
    }
    platform::GameObject& head = player->transform.Find("SubmergedDetector")->gameObject;
    // The tag is what marks this sphere as the head; the other detector gets none here and stands
    // for swimming. Raised by 0.5, the head sits above the body's origin.
    head.tag = SwimDetection::kSubmergedTag;
    head.transform.SetLocalPosition({0, 0.5f, 0});
    playerCamera = &camera->gameObject.AddComponent<platform::Camera>();
    player->Locomotion().playerCamera = playerCamera;
    player->Locomotion().camTransform = camera->gameObject;
    camera->myPlayer = player;
    slider = &s.CreateObject("TurnSpeedSlider").AddComponent<platform::UISlider>();
    // Counts change notifications, so a test can tell whether restoring a saved value fires them.
    slider->onChange = [this] { ++sliderBindings; };
    player->Locomotion().turnSpeedSlider = slider;
    player->Locomotion().groundLayers = static_cast<int>(platform::LayerBit(kGroundLayer));
  }

  // Must run before Place or Swim, which use body. Drag and mass are set after StartGame because
  // building a kind writes its own values to the rigidbody; a later SetDog does so again.
  void Begin() {
    StartGame();
    body = player->Looks().myRigidbody.Get();
    ASSERT_NE(body, nullptr);
    body->drag = 0.0f;
    body->mass = 1.0f;
  }

  // In the sea, swimming, at rest.
  void Swim() {
    // Well inside the sea's depth. Moving the body does not switch swimming by itself: the trigger
    // contact is found in the physics steps that follow.
    Place({0, -20, 0});
    scene->RunFixedSteps(2);
    ASSERT_TRUE(player->Locomotion().isSwimming);
  }
  // Clears the speed as well, so motion from an earlier case does not carry over. The body's
  // rotation is left as it was.
  void Place(const glm::vec3& p) {
    player->transform.SetPosition(p);
    body->velocity = glm::vec3(0.0f);
  }
  void Stick(float x, float y) { stick->position = {x, y}; }
  platform::GameObject& Box(const std::string& name, const std::string& tag, const glm::vec3& at,
                            const glm::vec3& size, bool trigger) {
    platform::GameObject& o = scene->CreateObject(name);
    o.tag = tag;
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }

  platform::GameObject* sea = nullptr;
  input::UIJoystick* stick = nullptr;
  platform::Camera* playerCamera = nullptr;
  platform::UISlider* slider = nullptr;
  platform::Rigidbody* body = nullptr;
  int sliderBindings = 0;
};

// The expected readings fit the stick offset divided by 20, with force limited to 2 and rotation
// to 1.9. For {40, 60} that is 3 cut to 2, and 2 cut to 1.9.
TEST_F(PlayerLocomotionTest, StickReadingsClampAndHalve) {
  struct Case {
    const char* name;
    glm::vec2 stick;
    std::function<void(PlayerController&)> setUp;
    float force, rotate;
  };
  const Case cases[] = {
      {"swimming", {40, 60}, [](PlayerController& p) { p.Locomotion().isSwimming = true; }, 2.0f, 1.9f},
      {"grounded backing up",
       {0, -30},
       [](PlayerController& p) { p.Locomotion().isGrounded = true; },
       -0.75f,
       0.0f},
      {"grounded backing up while free",
       {0, -30},
       [](PlayerController& p) {
         // With -30 the reading is -1.5. On the ground it is halved to -0.75 in the locked style,
         // and this case shows the free style keeping it whole.
         p.Locomotion().isGrounded = true;
         p.Locomotion().cameraIsLocked = false;
       },
       -1.5f,
       0.0f},
      {"dragging prey forward",
       {0, 40},
       [](PlayerController& p) { p.Feeding().isDragging = true; },
       0.0f,
       0.0f},
      {"dragging prey back",
       {0, -20},
       [](PlayerController& p) {
         // While dragging prey, a forward push reads as 0 and a backward one passes: -20 gives -1.
         p.Feeding().isDragging = true;
         p.Locomotion().isGrounded = false;
       },
       -1.0f,
       0.0f},
      {"head under water",
       {20, 20},
       [](PlayerController& p) { p.Locomotion().isSubmergedInWater = true; },
       0.5f,
       0.5f},
  };
  Begin();
  for (const Case& c : cases) {
    PlayerController& p = *player;
    // The cases share one player, so the flags are put back before each setUp adds its own.
    p.Locomotion().isSwimming = p.Locomotion().isGrounded = p.Feeding().isDragging =
        p.Locomotion().isSubmergedInWater = false;
    p.Locomotion().cameraIsLocked = true;
    c.setUp(p);
    Stick(c.stick.x, c.stick.y);
    // Called directly, so the flags set by hand are read before a physics step can change them.
    p.Update();
    EXPECT_FLOAT_EQ(p.Locomotion().forceAmount, c.force) << c.name;
    EXPECT_FLOAT_EQ(p.Locomotion().rotateAmount, c.rotate) << c.name;
  }
}

// Thrust follows from the reading: 40 reads as 2, which the locked style multiplies by 4 to get 8
// and the free style by 2 to get 4. With the head under water, 20 is halved to 0.5, giving a
// thrust of 2 and a yaw of 0.5 × 1.2 = 0.6.
TEST_F(PlayerLocomotionTest, StickToThrustAndTurnInEachStyle) {
  struct Case {
    const char* name;
    glm::vec2 stick;
    std::function<void(PlayerController&)> setUp;
    float thrust;     // forward push per step, in units of the thrust factor
    float yawStep;    // orbit yaw added per step
    float pitchStep;  // orbit pitch added per step
  };
  const Case cases[] = {
      {"locked, forward", {0, 40}, [](PlayerController&) {}, 8.0f, 0.0f, 0.0f},
      {"locked, turning", {20, 0}, [](PlayerController&) {}, 0.0f, 1.2f, 0.0f},
      {"locked, finger on the view",
       {0, 40},
       [](PlayerController& p) { p.Locomotion().isTouchRotating = true; },
       3.5f,
       0.0f,
       0.0f},
      {"locked, head under water",
       {20, 20},
       [](PlayerController& p) { p.Locomotion().isSubmergedInWater = true; },
       2.0f,
       0.6f,
       0.0f},
      {"free, forward",
       {0, 40},
       [](PlayerController& p) { p.Locomotion().cameraIsLocked = false; },
       4.0f,
       0.0f,
       0.0f},
      {"first person, forward",
       {0, 40},
       [](PlayerController& p) { p.Locomotion().isPOV = true; },
       8.0f,
       0.0f,
       0.0f},
  };
  Begin();
  for (const Case& c : cases) {
    // Comes before the flags are set, because entering the sea can itself set isSubmergedInWater.
    Swim();
    player->Locomotion().cameraIsLocked = true;
    player->Locomotion().isTouchRotating = player->Locomotion().isSubmergedInWater =
        player->Locomotion().isPOV = false;
    c.setUp(*player);
    Stick(c.stick.x, c.stick.y);
    scene->RunFixedSteps(2);  // the stick's lagging copy settles
    const float fm = player->Locomotion().forceMultiplier;
    // Taken in the player's own space, where z is forward, so the heading does not matter.
    const glm::vec3 v0 = player->transform.InverseTransformDirection(body->velocity);
    const glm::vec2 orbit0 = camera->originRotation;
    // One step between two readings isolates that step's push from speed gained earlier. Locked
    // and forward at factor 1 gives 8 × 0.02 = 0.16.
    scene->RunFixedSteps(1);
    const glm::vec3 v1 = player->transform.InverseTransformDirection(body->velocity);
    EXPECT_NEAR(v1.z - v0.z, c.thrust * fm * 0.02f, 1e-3f) << c.name;
    EXPECT_NEAR(camera->originRotation.x - orbit0.x, c.yawStep, 1e-3f) << c.name;
    EXPECT_NEAR(camera->originRotation.y - orbit0.y, c.pitchStep, 1e-3f) << c.name;
    // Released so that the next Swim brings the player to rest and the lagging copy returns to
    // zero.
    Stick(0, 0);
  }
}

TEST_F(PlayerLocomotionTest, StrandedInTheLockedStyleTheStickTurnsAndTiltsTheOrbit) {
  Begin();
  Place({0, 20, 0});  // out of the sea
  scene->RunFixedSteps(2);
  ASSERT_FALSE(player->Locomotion().isSwimming);
  // Reads as a rotation of 1 and a force of 2. Out of the water in this style the force tilts the
  // view, giving a yaw of 1 × 2 and a pitch of 2 × 0.5.
  Stick(20, 40);
  scene->RunFixedSteps(2);
  const glm::vec2 orbit0 = camera->originRotation;
  scene->RunFixedSteps(1);
  EXPECT_NEAR(camera->originRotation.x - orbit0.x, 2.0f, 1e-3f);  // rotate × 2
  EXPECT_NEAR(camera->originRotation.y - orbit0.y, 1.0f, 1e-3f);  // force × 0.5
}

TEST_F(PlayerLocomotionTest, SprintMultipliesThrustSpendsEnergyAndWidensTheView) {
  Begin();
  Swim();
  // Kept from before the sprint, because Run raises the factor in place and has to bring back this
  // value when it ends.
  const float fm = player->Locomotion().forceMultiplier;
  player->Run();
  ASSERT_TRUE(player->Locomotion().isRunning);
  EXPECT_FLOAT_EQ(player->Locomotion().forceMultiplier, fm * player->Combat().runSpeedModifier * 4.0f);
  EXPECT_TRUE(sim->vitals.loseEnergy);
  // Sprint thrust ignores the stick's size: locked style, thrust factor × 4 per step.
  Stick(0, 5);
  // Walking, an offset of 5 would read as 0.25 and push by 1 factor. Sprinting pushes by 4 of the
  // already raised factor: with a base factor and run modifier of 1, that is 4 × 4 × 0.02 = 0.32
  // per step.
  scene->RunFixedSteps(2);
  const float vz = player->transform.InverseTransformDirection(body->velocity).z;
  scene->RunFixedSteps(1);
  EXPECT_NEAR(player->transform.InverseTransformDirection(body->velocity).z - vz,
              player->Locomotion().forceMultiplier * 4 * 0.02f, 1e-3f);
  const float energy = sim->vitals.energyAmount;
  scene->RunSeconds(0.7f);
  EXPECT_LT(sim->vitals.energyAmount, energy);
  EXPECT_NEAR(playerCamera->fieldOfView, 75.0f, 1e-3f);

  player->Run();  // the button again ends the sprint
  EXPECT_FALSE(player->Locomotion().isRunning);
  EXPECT_FLOAT_EQ(player->Locomotion().forceMultiplier, fm);
  EXPECT_FALSE(sim->vitals.isRunning);
  // The view has 0.35 seconds to come back from 75 to 60, half the time it was given to widen.
  scene->RunSeconds(0.35f);
  EXPECT_NEAR(playerCamera->fieldOfView, 60.0f, 1e-3f);
}

TEST_F(PlayerLocomotionTest, NoSprintWithoutEnergyAndRunningDryStopsIt) {
  Begin();
  Swim();
  // Low but not zero, so the refusal shows a minimum above empty for starting a sprint.
  sim->vitals.energyAmount = 0.005f;
  player->Run();
  EXPECT_FALSE(player->Locomotion().isRunning);
  sim->vitals.energyAmount = 1.0f;
  player->Run();
  ASSERT_TRUE(player->Locomotion().isRunning);
  // Nearly empty while the sprint is on, so the running game has to end it within two steps
  // without a second press.
  sim->vitals.energyAmount = 0.0001f;
  Steps(2);
  EXPECT_FALSE(player->Locomotion().isRunning);  // out of energy
}

// Entering and leaving the sea through the physics layer's triggers, for a kind that breathes
// under water and one that does not.
TEST_F(PlayerLocomotionTest, EnteringAndLeavingWaterSwitchesSwimmingAndTheOxygenDrain) {
  struct Case {
    bool breathesUnderWater;
    bool drainSubmerged, drainOut;
  };
  // The drain is mirrored: a kind that breathes under water loses oxygen in the air, and any other
  // kind loses it below the surface.
  const Case cases[] = {{true, false, true}, {false, true, false}};
  Begin();
  for (const Case& c : cases) {
    // Changed on the list entry without a rebuild, so the flag has to be read when the water is
    // crossed.
    player->Looks().myPlayableAnimals[0].canSwimUnderwater = c.breathesUnderWater;
    // Each case starts dry, so the move below counts as entering the water.
    Place({0, 20, 0});
    scene->RunFixedSteps(2);
    ASSERT_FALSE(player->Locomotion().isSwimming);
    Place({0, -10, 0});
    scene->RunFixedSteps(2);
    EXPECT_TRUE(player->Locomotion().isInWater);
    EXPECT_TRUE(player->Locomotion().isSwimming);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(camera->isInWater);
    // The height recorded is the top of the sea's box, -50 + 50 = 0.
    EXPECT_FLOAT_EQ(player->Locomotion().curWaterHeight, 0.0f);
    EXPECT_EQ(sim->vitals.loseOxygen, c.drainSubmerged) << c.breathesUnderWater;
    // The flag means a head under water that cannot breathe there, so it stays false for a kind
    // that can, even at this depth.
    EXPECT_EQ(player->Locomotion().isSubmergedInWater, !c.breathesUnderWater);

    Place({0, 20, 0});
    scene->RunFixedSteps(2);
    EXPECT_FALSE(player->Locomotion().isInWater);
    EXPECT_FALSE(player->Locomotion().isSwimming);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(camera->isInWater);
    EXPECT_EQ(sim->vitals.loseOxygen, c.drainOut) << c.breathesUnderWater;
    EXPECT_FALSE(player->Locomotion().isSubmergedInWater);
  }
}

TEST_F(PlayerLocomotionTest, AFamilyMembersHeadSphereNeverReachesThePlayer) {
  Begin();
  Place({0, 20, 0});
  scene->RunFixedSteps(2);
  // Set by hand as a marker. For a kind that cannot breathe under water, leaving the sea clears
  // the drain, so a mate's exit taken for the player's would show.
  sim->vitals.loseOxygen = true;  // the player's head is out of the water
  platform::GameObject& mate = scene->CreateObject("Mate");
  mate.transform.SetPosition({30, -10, 0});
  // Without gravity the mate stays in the sea until it is moved out, so its spheres both enter and
  // leave the water while the player stays dry.
  mate.AddComponent<platform::Rigidbody>().useGravity = false;
  auto& controller = mate.AddComponent<family::MateBehaviorController>();
  platform::GameObject& head = scene->CreateObject("MateHead", &mate.transform);
  head.tag = SwimDetection::kSubmergedTag;
  head.AddComponent<platform::SphereCollider>().isTrigger = true;
  // These detectors have myMate and no myPlayer, which is what directs their contacts to the mate.
  head.AddComponent<SwimDetection>().myMate = controller;
  platform::GameObject& swim = scene->CreateObject("MateSwim", &mate.transform);
  swim.AddComponent<platform::SphereCollider>().isTrigger = true;
  swim.AddComponent<SwimDetection>().myMate = controller;
  scene->RunFixedSteps(2);
  mate.transform.SetPosition({30, 20, 0});
  scene->RunFixedSteps(2);
  EXPECT_TRUE(sim->vitals.loseOxygen);
  EXPECT_FALSE(player->Locomotion().isSwimming);
  EXPECT_FALSE(player->Locomotion().isSubmergedInWater);
}

TEST_F(PlayerLocomotionTest, AKindThatCannotWalkFlopsOnLand) {
  Begin();
  player->SetDog(1, 0, 0, 0, "");
  // SetDog has applied the kind's own mass and drag, so Begin's plain values no longer hold in
  // this test.
  body = player->Looks().myRigidbody.Get();
  player->Looks().myPlayableAnimals[1].animationBody->AddClip("Flop", 0.8f, platform::WrapMode::Loop);
  player->Locomotion().flopAnimationName = {"Flop"};
  // The top of the beach is at 19.7 + 0.1 = 19.8, so a player at y = 20 is 0.2 above it and the
  // ground check has to reach that far.
  platform::GameObject& beach = Box("Beach", "Ground", {0, 19.7f, 0}, {20, 0.2f, 20}, false);
  beach.SetLayer(kGroundLayer);
  Place({0, 20, 0});
  // Keeps the body at its height and keeps gravity from eating into the upward speed measured
  // below.
  body->useGravity = false;
  scene->RunFixedSteps(2);
  ASSERT_TRUE(player->Locomotion().isGrounded);
  ASSERT_FALSE(player->Locomotion().isFlopping);
  Stick(0, 40);
  scene->RunFrames(1);
  ASSERT_TRUE(player->Locomotion().isFlopping);
  EXPECT_GE(body->velocity.y, 3.0f);
  EXPECT_LE(body->velocity.y, 9.0f);
  // The freed rotation lets the body tumble during the flop; afterwards the tilt axes are frozen
  // again, which leaves turning about y free.
  EXPECT_EQ(body->constraints, platform::RigidbodyConstraints::None);
  Stick(0, 0);
  // Longer than the 0.8 second clip. The stick is released first so that no new flop follows the
  // one that ends.
  scene->RunSeconds(1.1f);
  EXPECT_FALSE(player->Locomotion().isFlopping);
  EXPECT_EQ(body->constraints, platform::RigidbodyConstraints::FreezeRotationX |
                                   platform::RigidbodyConstraints::FreezeRotationZ);
}

TEST_F(PlayerLocomotionTest, ADeathColliderKillsOnceAndLogsTheFall) {
  Begin();
  // Starts after Begin, so lines logged at start-up are not counted.
  test::LogCapture log;
  Box("Chasm", "DeathCollider", {100, 50, 0}, {10, 10, 10}, true);
  Place({100, 50, 0});
  scene->RunFixedSteps(2);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "fall death");
  EXPECT_FALSE(camera->IsEnabled());
  EXPECT_EQ(body->constraints, platform::RigidbodyConstraints::None);
  EXPECT_FALSE(player->Locomotion().isAlive);
  // Leaving and coming back makes a new trigger entry, which a dead player must ignore.
  Place({0, 20, 0});
  scene->RunFixedSteps(2);
  Place({100, 50, 0});
  scene->RunFixedSteps(2);
  EXPECT_EQ(log.lines.size(), 1u);  // dead: nothing more
}

TEST_F(PlayerLocomotionTest, DeathStopsTheStepsAndResetRestoresTheBody) {
  Begin();
  Swim();
  player->Run();
  player->PlayerKilled();
  EXPECT_FALSE(player->Locomotion().isAlive);
  EXPECT_FALSE(player->Locomotion().isRunning);
  Stick(0, 40);
  // Alive, this stick would read as a force of 2; dead, the force must stay at 0.
  scene->RunFixedSteps(3);
  EXPECT_FLOAT_EQ(player->Locomotion().forceAmount, 0.0f);
  player->ResetState();
  EXPECT_TRUE(player->Locomotion().isAlive);
  EXPECT_TRUE(player->Locomotion().canMove);
  EXPECT_TRUE(camera->IsEnabled());
}

TEST_F(PlayerLocomotionTest, PauseMovementFreezesThePlayerForAWhile) {
  Begin();
  Swim();
  // Flight and speed are set up beforehand, so the pause has something to cancel.
  player->Locomotion().isFlyingUp = true;
  body->velocity = {1, 2, 3};
  player->PauseMovement(1.0f);
  EXPECT_FALSE(player->Locomotion().canMove);
  EXPECT_FALSE(player->Locomotion().canAct);
  EXPECT_FALSE(player->Locomotion().isFlyingUp);
  EXPECT_EQ(body->velocity, glm::vec3(0.0f));
  // 0.9 and then 1.1 seconds bracket the one-second pause.
  scene->RunSeconds(0.9f);
  EXPECT_FALSE(player->Locomotion().canMove);
  scene->RunSeconds(0.2f);
  EXPECT_TRUE(player->Locomotion().canMove);
  EXPECT_TRUE(player->Locomotion().canAct);
}

TEST_F(PlayerLocomotionTest, TheTurnSpeedSettingReadsBackUnchanged) {
  Begin();
  slider->Drag(0.64f);
  player->UpdateTurnSpeed();
  // The slider and the modifier use different scales, 0.64 against 0.8. Loading must convert back,
  // or the slider would come up at 0.8 and the next save would shift the setting again.
  EXPECT_FLOAT_EQ(player->Locomotion().turnSpeedModifier, 0.8f);
  // Read after the drag, so just the notifications made while reloading are compared.
  const int boundBefore = sliderBindings;
  Reload();
  EXPECT_FLOAT_EQ(slider->Value(), 0.64f);
  EXPECT_FLOAT_EQ(player->Locomotion().turnSpeedModifier, 0.8f);
  EXPECT_EQ(sliderBindings, boundBefore);  // restoring the slider fires no binding
  // Saving again without touching the slider keeps the same setting.
  player->UpdateTurnSpeed();
  Reload();
  EXPECT_FLOAT_EQ(slider->Value(), 0.64f);
  EXPECT_FLOAT_EQ(player->Locomotion().turnSpeedModifier, 0.8f);
}

TEST_F(PlayerLocomotionTest, StoredCameraStyleStartsFreeOrFirstPerson) {
  // Written before the game starts, because the style is taken up at start: 1 gives the free
  // camera and 2 first person.
  prefs.SetInt(core::keys::Global(core::keys::kCameraStyle), 1);
  Begin();
  EXPECT_FALSE(player->Locomotion().cameraIsLocked);
  prefs.SetInt(core::keys::Global(core::keys::kCameraStyle), 2);
  Reload();
  EXPECT_TRUE(player->Locomotion().isPOV);
  EXPECT_TRUE(camera->isPOV);
  // Starting in first person must leave the stored choice as it was.
  EXPECT_EQ(prefs.GetInt(core::keys::Global(core::keys::kCameraStyle)), 2);
  // Leaving first person also has to take the camera off the parent it had in that mode.
  player->LockCamera();
  EXPECT_FALSE(player->Locomotion().isPOV);
  EXPECT_EQ(camera->transform.Parent(), nullptr);
}

// Locked on, the body follows its prey's height by moving, not by a push; a prey down a slope
// once drew it into the floor, where the contacts held it well under the ground.
TEST_F(PlayerLocomotionTest, LockedOnItFollowsItsPreyDownOnlyToTheFloor) {
  Begin();
  // The floor's top is at -25 + 5 = -20. The limit of -20.05 used below lets the body sink 0.05
  // into it.
  platform::GameObject& floor = Box("Floor", "Ground", {0, -25, 0}, {40, 10, 40}, false);
  floor.SetLayer(kGroundLayer);
  platform::GameObject& prey = scene->CreateObject("Prey");
  Swim();
  const struct {
    const char* name;
    glm::vec3 prey;
    float lowest;  // the lowest the body's base may come
  } cases[] = {
      {"prey under the floor", {3, -40, 0}, -20.05f},
      {"prey above the floor", {3, -16, 0}, -20.05f},
  };
  for (const auto& c : cases) {
    Place({0, -18, 0});
    prey.transform.SetPosition(c.prey);
    player->Combat().curTarget = prey;
    player->Combat().lockedOnEnemy = true;
    player->Locomotion().cameraIsLocked = true;
    float lowest = 1e9f;
    // Fifty steps of 0.02 make one second. The lowest point is kept after each step, since the
    // body could dip into the floor and be pushed out again before the end.
    for (int i = 0; i < 50; ++i) {
      scene->RunFixedSteps(1);
      lowest = std::min(lowest, player->transform.Position().y);
    }
    EXPECT_GE(lowest, c.lowest) << c.name;
    // A prey under the floor cannot be reached, so closeness is asked for just when it is above:
    // -16 passes this test, -40 does not.
    if (c.prey.y > -20.0f) {
      EXPECT_NEAR(player->transform.Position().y, c.prey.y, 0.5f) << c.name;
    }
    // The lock goes first, so the player is at no point locked on without a target.
    player->Combat().lockedOnEnemy = false;
    player->Combat().curTarget = nullptr;
  }
}

}  // namespace
}  // namespace tw::player
