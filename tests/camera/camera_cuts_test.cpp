/*
 * Plays camera cuts in a running game and checks who holds the camera, whether the HUD shows and
 * whether a cut is still on. The fixture starts the game and connects the cuts to the chase camera
 * and to a HUD object; each test then starts cuts and steps the clock to either side of their
 * ends. Where cuts overlap, the HUD must stay hidden until the last of them is over.
 */
#include "camera/camera_cuts.h"

#include <gtest/gtest.h>

#include "camera/chase_camera.h"
#include "hud/cinematic_bars.h"
#include "player/player_controller.h"
#include "support/sim_fixture.h"

namespace tw::camera {
namespace {

class CameraCutsTest : public test::SimFixture {
 protected:
  void SetUp() override {
    StartGame();
    // An empty object is enough, as the tests only look at its active flag.
    hud = &scene->CreateObject("HUDRoot");
    auto& cuts = Sim().cameraCuts;
    cuts.mainCamera = camera->gameObject;
    cuts.playerCameraScript = *camera;
    cuts.bars->allGUIObjects = *hud;
  }
  CameraCuts& Cuts() { return Sim().cameraCuts; }
  platform::GameObject* hud = nullptr;
};

TEST_F(CameraCutsTest, AFlightAroundAPointHidesTheHudAndHandsTheCameraBack) {
  const glm::vec3 p(10, -20, 30);
  Cuts().CameraCinematicsOnPoint(p, 2.0f, 8.0f);
  EXPECT_FALSE(camera->IsEnabled());
  EXPECT_FALSE(hud->ActiveSelf());
  EXPECT_FALSE(Player().Locomotion().canMove);
  scene->RunSeconds(1.0f);
  // On the way round, looking at the point.
  const glm::vec3 pos = camera->transform.Position();
  // The flight keeps 1 unit above the point.
  EXPECT_NEAR(pos.y, p.y + 1.0f, 1e-3f);
  EXPECT_GT(glm::dot(camera->transform.Forward(), glm::normalize(p - pos)), 0.999f);
  // It ends at the 270° point, still looking at p; then the chase camera has the camera again.
  scene->RunSeconds(0.98f);
  const glm::vec3 end(p.x - 8.0f, p.y + 1.0f, p.z);
  EXPECT_LT(glm::distance(camera->transform.Position(), end), 0.5f) << camera->transform.Position().x;
  EXPECT_GT(glm::dot(camera->transform.Forward(), glm::normalize(p - camera->transform.Position())), 0.999f);
  // At 1.98 s the cut still holds the camera; the next 0.12 s pass its end at 2 s.
  EXPECT_FALSE(camera->IsEnabled());
  scene->RunSeconds(0.12f);
  EXPECT_TRUE(camera->IsEnabled());
  EXPECT_TRUE(hud->ActiveSelf());
  EXPECT_FALSE(Cuts().InCut());
}

TEST_F(CameraCutsTest, AnEarlierCutsEndDoesNotHandBackTheCameraDuringALaterOne) {
  Cuts().CameraCinematicsOnPoint({0, -10, 0}, 4.0f, 8.0f);
  scene->RunSeconds(2.0f);
  Cuts().CameraCinematicsOnPoint({50, -10, 0}, 4.0f, 8.0f);  // ends at 6 s
  scene->RunSeconds(2.5f);                                   // the first cut's end has come and gone
  EXPECT_FALSE(camera->IsEnabled());
  EXPECT_FALSE(hud->ActiveSelf());
  EXPECT_TRUE(Cuts().InCut());
  // From 4.5 s to 6.2 s, past the second cut's end.
  scene->RunSeconds(1.7f);
  EXPECT_TRUE(camera->IsEnabled());
  EXPECT_TRUE(hud->ActiveSelf());
}

TEST_F(CameraCutsTest, AShortCutInsideALongOneKeepsTheHudHidden) {
  Cuts().StartCinematicCut(5.0f);
  scene->RunSeconds(1.0f);
  Cuts().StartCinematicCut(1.0f);
  // The short cut ran from 1 s to 2 s. At 2.5 s the long one still has half its time left, so the
  // short one's end must not bring the HUD back.
  scene->RunSeconds(1.5f);
  EXPECT_FALSE(hud->ActiveSelf());
  scene->RunSeconds(3.0f);
  EXPECT_TRUE(hud->ActiveSelf());
}

}  // namespace
}  // namespace tw::camera
