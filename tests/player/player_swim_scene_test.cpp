/*
 * Swims the player through the game scene for a simulated minute by touch input alone. The touch
 * goes through the platform input to the joystick and from there into the player's movement, so
 * the path from finger to position is tested as a whole. Second by second the player must stay
 * between the surface at y = 0 and the floor below; the distance covered and the view while
 * sprinting are checked last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/sim_manager.h"
#include "input/ui_joystick.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "scene/game_scene.h"
#include "world/sea_floor.h"

namespace tw::player {
namespace {

// The default scene, headless, with a finger holding the move stick forward.
TEST(PlayerSwimSceneTest, HoldingTheStickForwardSwimsThroughTheSeaForAMinute) {
  platform::MemoryPreferences prefs;
  auto scene = std::make_unique<platform::Scene>(3);
  // The game is built on the scene and declared after it, so it is destroyed first, while the
  // scene still exists.
  auto game = std::make_unique<scene::GameScene>(*scene, prefs, TW_DATA_DIR, true);
  scene->RunFrames(30);
  core::SimManager* sim = game->Manager();
  ASSERT_NE(sim, nullptr);
  PlayerController* player = sim->curPlayer.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->Locomotion().isSwimming);
  input::UIJoystick* stick = player->Locomotion().fullJoystick.Get();
  ASSERT_NE(stick, nullptr);
  const world::SeaFloor* floor = scene->Find("SeaFloor")->GetComponent<world::SeaFloor>();
  ASSERT_NE(floor, nullptr);

  // The stick sits at (200, 200) on the HUD: press there and push up by more than its radius.
  auto* input = scene->GetSystem<platform::Input>();
  ASSERT_NE(input, nullptr);
  input->TouchDown(1, {200, 200});
  // Press and move get a frame each, so the stick sees the touch begin before it sees the push of
  // 100 units.
  scene->RunFrames(1);
  input->TouchMove(1, {200, 300});
  scene->RunFrames(1);
  ASSERT_GT(stick->position.y, 0.0f);

  const glm::vec3 start = player->transform.Position();
  for (int second = 0; second < 60; ++second) {
    scene->RunSeconds(1.0f);
    const glm::vec3 p = player->transform.Position();
    ASSERT_LT(p.y, 0.0f) << "rose out of the sea at second " << second;
    ASSERT_GT(p.y, floor->HeightAt(p.x, p.z) - 0.5f) << "sank through the floor at second " << second;
    ASSERT_TRUE(player->Locomotion().isSwimming) << second;
  }
  const glm::vec3 end = player->transform.Position();
  // Only x and z count, so rising or sinking adds nothing to the distance.
  EXPECT_GT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 60.0f);

  // Sprinting widens the main camera's view.
  const platform::Camera* view = scene->Find("MainCamera")->GetComponent<platform::Camera>();
  ASSERT_NE(view, nullptr);
  player->Run();
  ASSERT_TRUE(player->Locomotion().isRunning);
  scene->RunSeconds(1.0f);
  EXPECT_NEAR(view->fieldOfView, 75.0f, 1e-3f);
}

}  // namespace
}  // namespace tw::player
