/*
 * Exercises the chase camera's orbit, smoothing, wall pull-in, touch control, water effects and
 * stored settings. Most tests build a small scene by hand, write the camera's public fields and
 * then either call OrbitStep directly or run frames. Two yaw and pitch pairs matter throughout:
 * originRotation holds the wanted angles and input_rotation the smoothed ones that follow them.
 * The water tests add fog, projector, particle and lens objects to the same scene, while the
 * settings tests use the full game with its store.
 */
#include "camera/chase_camera.h"

#include <gtest/gtest.h>

#include "camera/camera_water_distortion.h"
#include "core/save_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"
#include "support/sim_fixture.h"

namespace tw::camera {
namespace {

namespace math = platform::math;

// A player-like target at the origin facing +z above the sea (water level 0), a physics world
// for the pull-in, and the input snapshot for drags.
class ChaseCameraTest : public ::testing::Test {
 protected:
  // The camera's target, mask and distance are set before the first frame because that frame runs
  // its start. The frame has zero length, so no time passes before a test begins. With gravity
  // off, the player stays at height 10 during fixed steps.
  ChaseCameraTest() {
    player.transform.SetPosition({0, 10, 0});
    player.AddComponent<platform::Rigidbody>().useGravity = false;
    cam.target = player;
    cam.collisionLayers = static_cast<int>(platform::LayerBit(kWallLayer));
    cam.distance = 5.0f;
    scene.RunFrames(1, 0.0f);  // start
  }

  // The box is 0.2 thick along z, so its faces lie 0.1 to either side of the given z.
  platform::GameObject& Wall(float z, float y = 10.0f) {
    platform::GameObject& w = scene.CreateObject("Wall");
    w.SetLayer(kWallLayer);
    w.transform.SetPosition({0, y, z});
    w.AddComponent<platform::BoxCollider>().size = {10, 10, 0.2f};
    return w;
  }

  static constexpr int kWallLayer = 8;
  // The scene has to stay the first of these members: the others are references to things it
  // creates, and members are initialised in the order of their declaration.
  platform::Scene scene{3};
  platform::PhysicsWorld& world = scene.AddSystem<platform::PhysicsWorld>(scene);
  platform::Input& input = scene.AddSystem<platform::Input>(scene.time);
  platform::GameObject& player = scene.CreateObject("Player");
  platform::GameObject& camObject = scene.CreateObject("MainCamera");
  ChaseCamera& cam = camObject.AddComponent<ChaseCamera>();
};

TEST_F(ChaseCameraTest, YawBeyondHalfATurnWrapsAndSmoothingTakesTheShortWay) {
  struct Case {
    float wanted, smoothed, wantedAfter, smoothedAfter;
  };
  // The wanted yaw is kept within half a turn, but the smoothed one may lie outside it, since only
  // the gap between them counts. In the second case 175 becomes 175 - 360 = -185, which is 15 away
  // from -170.
  const Case cases[] = {
      {190.0f, 190.0f, -170.0f, -170.0f},   // wrapped together
      {-170.0f, 175.0f, -170.0f, -185.0f},  // smoothing then turns 15 degrees, not 345
      {-200.0f, -200.0f, 160.0f, 160.0f},
      {90.0f, 80.0f, 90.0f, 80.0f},  // in range: left alone
  };
  for (const Case& c : cases) {
    cam.originRotation.x = c.wanted;
    cam.input_rotation.x = c.smoothed;
    cam.OrbitStep(0.0f);  // no smoothing: only the wrap shows
    EXPECT_NEAR(cam.originRotation.x, c.wantedAfter, 1e-3f) << c.wanted;
    EXPECT_NEAR(cam.input_rotation.x, c.smoothedAfter, 1e-3f) << c.wanted;
  }
}

TEST_F(ChaseCameraTest, FollowsBehindTheTargetAndTurnsItToTheOrbitYaw) {
  cam.SetNewRotationY(90.0f);
  // Setting the smoothed yaw as well leaves no gap to close, so three frames are enough to reach
  // the final pose.
  cam.input_rotation.x = 90.0f;
  scene.RunFrames(3);
  // Locked style: the target faces the orbit's yaw, the camera sits behind it at the distance.
  EXPECT_NEAR(math::Yaw(player.transform.Rotation()), 90.0f, 1e-2f);
  const glm::vec3 p = camObject.transform.Position();
  // Yaw 90 faces +x, so 5 behind the player is x = -5, at the player's own height.
  EXPECT_NEAR(p.x, -5.0f, 1e-2f);
  EXPECT_NEAR(p.y, 10.0f, 1e-2f);
  EXPECT_NEAR(p.z, 0.0f, 1e-2f);
}

TEST_F(ChaseCameraTest, SmoothingApproachesTheWantedAngles) {
  cam.input_rotation = {0.0f, 0.0f};
  cam.originRotation = {30.0f, 20.0f};
  cam.OrbitStep(0.1f);  // returnSmoothing 3 × 0.1 of the gap
  // The step closes 3 × 0.1 = 0.3 of each gap: 0.3 × 30 = 9 for yaw and 0.3 × 20 = 6 for pitch.
  EXPECT_NEAR(cam.input_rotation.x, 9.0f, 1e-3f);
  EXPECT_NEAR(cam.input_rotation.y, 6.0f, 1e-3f);
}

TEST_F(ChaseCameraTest, SceneryBetweenTargetAndCameraPullsItIn) {
  struct Case {
    float wallZ, distance;
  };
  // A wall 2 behind the player leaves the camera at 1.5; closer than 1.2 it stops at 0.7.
  const Case cases[] = {{-2.0f, 1.5f}, {-1.0f, 0.7f}, {-4.0f, 3.5f}};
  // The camera keeps 0.5 clear of the wall: 2 - 0.5 = 1.5 and 4 - 0.5 = 3.5. A wall at 1 would
  // leave 0.5, which is raised to the minimum of 0.7.
  for (const Case& c : cases) {
    platform::GameObject& wall = Wall(c.wallZ - 0.1f);  // the near face at wallZ
    scene.RunFixedSteps(1);
    cam.OrbitStep(1.0f / 60.0f);
    EXPECT_NEAR(cam.distance, c.distance, 1e-2f) << c.wallZ;
    EXPECT_NEAR(camObject.transform.Position().z, -c.distance, 1e-2f);
    scene.Destroy(wall);
    scene.RunFrames(1);
    // The pull-in writes distance itself, so the next case needs the starting 5 put back.
    cam.distance = 5.0f;
  }
}

TEST_F(ChaseCameraTest, WallsOffTheCollisionLayersAndOrbitingIgnoreWalls) {
  // The near face is at -2, which would pull the camera in to 1.5 if the wall counted.
  platform::GameObject& wall = Wall(-2.1f);
  cam.SetOrbitMode(true);
  scene.RunFixedSteps(3);
  EXPECT_NEAR(cam.distance, 5.0f, 1e-3f);

  cam.SetOrbitMode(false);
  // Layer 0 is not in the camera's mask, which holds only the bit of kWallLayer.
  wall.SetLayer(0);
  scene.RunFixedSteps(3);
  EXPECT_NEAR(cam.distance, 5.0f, 1e-3f);
}

TEST_F(ChaseCameraTest, FingerDragTurnsTheOrbitButNotOnTheHud) {
  // The strip left of x = 100 counts as HUD for the rest of this test.
  input.SetHudPredicate([](glm::vec2 p) { return p.x < 100.0f; });
  platform::UISystem::Of(scene).screenSize = {1280, 720};
  cam.originRotation = {0.0f, 0.0f};
  input.TouchDown(1, {600, 300});
  // A frame between touching and moving lets the touch begin before it drags.
  scene.RunFrames(1);
  input.TouchMove(1, {636, 300});  // 5 hundredths of the screen's height to the right
  scene.RunFrames(1);
  // 36 pixels of a 720 pixel height is 0.05, and 0.05 of a screen height turns the orbit 15
  // degrees, so a whole height would be 300.
  EXPECT_NEAR(cam.originRotation.x, 15.0f, 1e-3f);
  EXPECT_TRUE(cam.TouchRotating());

  // A finger on the HUD turns nothing.
  input.TouchUp(1, {636, 300});
  scene.RunFrames(2);
  // Read only after the finger is up and two frames have run, because lifting can change the yaw
  // by itself, as the next test shows.
  const float before = cam.originRotation.x;
  input.TouchDown(2, {50, 300});
  scene.RunFrames(1);
  // The finger starts at x = 50 and ends at 90, inside the HUD strip all the way.
  input.TouchMove(2, {90, 300});
  scene.RunFrames(1);
  EXPECT_NEAR(cam.originRotation.x, before, 1e-3f);
  EXPECT_FALSE(cam.TouchRotating());
}

TEST_F(ChaseCameraTest, LiftingTheFingerInTheLockedStyleSnapsTheYawToTheHeading) {
  input.TouchDown(1, {600, 300});
  scene.RunFrames(1);
  input.TouchMove(1, {700, 300});
  scene.RunFrames(1);
  player.transform.SetEulerAngles({0, 40, 0});  // the player turned while the finger orbited
  input.TouchUp(1, {700, 300});
  scene.RunFrames(1);
  // The yaw takes the player's heading and drops whatever the drag had added.
  EXPECT_NEAR(cam.originRotation.x, 40.0f, 1e-3f);
}

TEST_F(ChaseCameraTest, PinchChangesTheWantedDistance) {
  cam.wanted_distance = 5.0f;
  input.TouchDown(1, {500, 300});
  input.TouchDown(2, {600, 300});
  scene.RunFrames(1);
  EXPECT_TRUE(cam.zooming);
  input.TouchMove(2, {700, 300});  // 100 pixels apart more
  scene.RunFrames(1);
  // The gap between the fingers grows from 100 to 200 pixels, and each extra pixel adds 0.01: 5 +
  // 100 × 0.01 = 6. Spreading the fingers moves the camera out.
  EXPECT_NEAR(cam.wanted_distance, 6.0f, 1e-3f);
  input.TouchUp(1, {500, 300});
  input.TouchUp(2, {700, 300});
  scene.RunFrames(2);
  EXPECT_FALSE(cam.zooming);
}

// The water side: fog, caustics, bubbles, the water plane and the lens splash.
class ChaseCameraWaterTest : public ChaseCameraTest {
 protected:
  // The base constructor has already run the first frame, so these references reach a camera that
  // has started. The projector, bubbles and particles begin switched off, so that a test can see
  // the dive turn them on.
  ChaseCameraWaterTest() {
    caustics.SetEnabled(false);
    cam.causticEffects = caustics;
    cam.underwaterBubbles = bubbles;
    cam.camEnterWaterParticles = particles;
    cam.waterSurfaceTransform = surface;
    cam.lightningAudio = thunder;
    lens.myRenderer = lensRenderer;
    lensRenderer.sharedMaterial = std::make_shared<platform::Material>("lens");
    cam.camWaterDistortion = lens;
    fog.fogStartDistance = 10.0f;
    fog.fogEndDistance = 300.0f;
    bubbles.SetActive(false);
    particles.SetActive(false);
  }
  platform::RenderSettings& fog = platform::RenderSystem::Of(scene).settings;
  platform::Projector& caustics = scene.CreateObject("Caustics").AddComponent<platform::Projector>();
  platform::GameObject& bubbles = scene.CreateObject("Bubbles");
  platform::GameObject& particles = scene.CreateObject("EnterParticles");
  platform::GameObject& surface = scene.CreateObject("WaterSurface");
  platform::AudioSource& thunder = scene.CreateObject("Thunder").AddComponent<platform::AudioSource>();
  platform::GameObject& lensObject = scene.CreateObject("Lens");
  platform::Renderer& lensRenderer = lensObject.AddComponent<platform::Renderer>();
  CameraWaterDistortion& lens = lensObject.AddComponent<CameraWaterDistortion>();
};

TEST_F(ChaseCameraWaterTest, DivingSwitchesFogAndCausticsAndSurfacingRestoresThem) {
  cam.SetCaustics(true);
  EXPECT_FALSE(caustics.IsEnabled());  // only under water
  player.transform.SetPosition({0, -10, 0});
  scene.RunFrames(1);
  EXPECT_TRUE(cam.isUnderwater);
  EXPECT_TRUE(caustics.IsEnabled());
  // Under water the fog start is a fixed -5, while the end from before the dive is remembered in
  // normFogEnd.
  EXPECT_FLOAT_EQ(fog.fogStartDistance, -5.0f);
  EXPECT_FLOAT_EQ(cam.normFogEnd, 300.0f);
  EXPECT_TRUE(bubbles.ActiveSelf());
  EXPECT_TRUE(particles.ActiveSelf());
  EXPECT_FLOAT_EQ(thunder.Volume(), 0.1f);
  // The water plane is turned over about the x axis while the camera is below it, and turned back
  // on surfacing.
  EXPECT_NEAR(math::Angle(surface.transform.Rotation(), math::Euler(180, 0, 0)), 0.0f, 1e-2f);
  scene.RunSeconds(2.1f);
  EXPECT_FALSE(particles.ActiveSelf());  // the entry burst ends while still under water
  EXPECT_TRUE(bubbles.ActiveSelf());

  // With 40 in place, the 300 expected after surfacing can only come from the remembered value.
  fog.fogEndDistance = 40.0f;  // the depth fog pulled in meanwhile
  player.transform.SetPosition({0, 10, 0});
  scene.RunFrames(1);
  EXPECT_FALSE(cam.isUnderwater);
  EXPECT_FALSE(caustics.IsEnabled());
  EXPECT_FLOAT_EQ(fog.fogStartDistance, 20.0f);  // not the remembered 10
  EXPECT_FLOAT_EQ(fog.fogEndDistance, 300.0f);
  EXPECT_FALSE(bubbles.ActiveSelf());
  EXPECT_FLOAT_EQ(thunder.Volume(), 1.0f);
  EXPECT_NEAR(math::Angle(surface.transform.Rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-2f);
  EXPECT_TRUE(lens.isSplashing);
}

TEST_F(ChaseCameraWaterTest, TheLensSplashFadesOutOverAboutThirtyFrames) {
  lens.SplashCamera();
  EXPECT_TRUE(lensRenderer.IsEnabled());
  EXPECT_FLOAT_EQ(lensRenderer.sharedMaterial->GetFloat(CameraWaterDistortion::kIntensity), 0.6f);
  scene.RunFrames(10);
  // The splash loses 0.02 per frame: 0.6 - 10 × 0.02 = 0.4. It reaches 0 after 30 frames, and the
  // 25 frames below bring the total to 35.
  EXPECT_NEAR(lens.splashIntensity, 0.4f, 1e-4f);
  EXPECT_NEAR(lensRenderer.sharedMaterial->GetTextureOffset(CameraWaterDistortion::kNormal).y, -0.4f, 1e-4f);
  scene.RunFrames(25);
  EXPECT_FALSE(lens.isSplashing);
  EXPECT_FALSE(lensRenderer.IsEnabled());
  EXPECT_FLOAT_EQ(lensRenderer.sharedMaterial->GetFloat(CameraWaterDistortion::kIntensity), 0.0f);
}

TEST_F(ChaseCameraWaterTest, SurfacingWithCausticsOffLeavesTheProjectorOff) {
  player.transform.SetPosition({0, -10, 0});
  scene.RunFrames(1);
  // Caustics were not turned on in this test, so diving alone must not enable the projector.
  EXPECT_FALSE(caustics.IsEnabled());
  cam.SetCaustics(true);  // turned on under water: on at once
  EXPECT_TRUE(caustics.IsEnabled());
  cam.SetCaustics(false);
  EXPECT_FALSE(caustics.IsEnabled());
}

// The stored camera style and caustics setting, with the game's store.
class ChaseCameraSettingsTest : public test::SimFixture {};

TEST_F(ChaseCameraSettingsTest, StoredStyleAndCausticsApplyAtStartAndTheTogglesSaveThem) {
  // Both keys are stored before StartGame, which reads them. A style of 1 means the free camera
  // and 0 the locked one.
  prefs.SetInt(core::keys::Global(core::keys::kCameraStyle), 1);
  prefs.SetInt(core::keys::Global(core::keys::kCaustics), 1);
  StartGame();
  EXPECT_FALSE(camera->lockedCamera);
  EXPECT_TRUE(camera->isCausticsOn);

  camera->LockCamera();
  EXPECT_TRUE(camera->lockedCamera);
  EXPECT_EQ(prefs.GetInt(core::keys::Global(core::keys::kCameraStyle)), 0);
  // Set by hand to show that FreeCamera also leaves the POV view.
  camera->isPOV = true;
  camera->FreeCamera();
  EXPECT_FALSE(camera->isPOV);
  EXPECT_EQ(prefs.GetInt(core::keys::Global(core::keys::kCameraStyle)), 1);
  // The toggle is called by its name as text, so renaming the handler breaks callers without a
  // compile error.
  EXPECT_TRUE(camera->SendMessage("TurnCausticsOff"));
  EXPECT_FALSE(camera->isCausticsOn);
  EXPECT_EQ(prefs.GetInt(core::keys::Global(core::keys::kCaustics)), 0);
}

TEST_F(ChaseCameraTest, ExternalEditsClampThePitchAndMarkExternalRotation) {
  cam.originRotation = {10.0f, 80.0f};
  cam.ExternallyEditRotation(20.0f, 5.0f);
  EXPECT_FLOAT_EQ(cam.originRotation.x, 15.0f);
  // The pitch starts at 80 and stops at its limit of 90.
  EXPECT_FLOAT_EQ(cam.originRotation.y, 90.0f);
  EXPECT_TRUE(cam.isExternallyRotating);
  cam.ExternallyEditRotation(0.0f, 1.0f);
  // A call whose first argument is 0 clears the mark again, even though the second is not.
  EXPECT_FALSE(cam.isExternallyRotating);
  cam.SetYOffset(2.0f);
  cam.SetOrbitMode(true);
  // Orbit mode puts its own offset of 1 in place, but the 2 set before must survive and return
  // when the mode ends.
  EXPECT_FLOAT_EQ(cam.targetOffset.y, 1.0f);
  cam.SetOrbitMode(false);
  EXPECT_FLOAT_EQ(cam.targetOffset.y, 2.0f);
}

}  // namespace
}  // namespace tw::camera
