#include <gtest/gtest.h>

#include "camera/camera_cuts.h"
#include "camera/chase_camera.h"
#include "platform/scene/scene.h"
#include "support/default_sea_test.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/room_gate_script.h"

namespace tw::test {
namespace {

using BossRoomSceneTest = DefaultSeaTest;

TEST_F(BossRoomSceneTest, TheFightStartsWithTheGateClosingAndTheCameraCutOverTheRoom) {
  StartDefaultSea(2);
  scene->RunSeconds(2.0f);  // the spawn points are switched on one by one
  platform::GameObject* room = scene->Find("KrakenRoom");
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->ActiveInHierarchy());
  auto* spawner = room->GetComponent<wildlife::ProximityEnemySpawner>();
  const platform::GameObject* chest = scene->Find("KrakenChest");
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(sim->cameraCuts.InCut());
  // The player swims into the room and onto its chest.
  player->transform.SetPosition(chest->transform.Position());
  scene->RunFrames(10);
  ASSERT_FALSE(spawner->myBoss.empty());
  auto* boss = spawner->myBoss[0]->GetComponent<wildlife::EnemyAggressiveScript>();
  EXPECT_TRUE(boss->IsEnabled());
  EXPECT_FALSE(spawner->bossGateScript->gateIsOpen);
  EXPECT_TRUE(sim->cameraCuts.InCut());
  EXPECT_FALSE(sim->chaseCamera->IsEnabled());
  // The camera flies over the room a metre above its centre, looking at it, from the 0° point
  // 20 units out to the 270° point.
  const glm::vec3 centre = room->transform.Position();
  const platform::Transform& cam = sim->cameraCuts.mainCamera->transform;
  scene->RunSeconds(1.0f);
  EXPECT_NEAR(cam.Position().y, centre.y + 1.0f, 1e-2f);
  EXPECT_GT(glm::dot(cam.Forward(), glm::normalize(centre - cam.Position())), 0.999f);
  // Near the end of the four-second flight it closes on the 270° point.
  const glm::vec3 end = centre + glm::vec3(-20.0f, 1.0f, 0.0f);
  scene->RunSeconds(2.3f);
  const float before = glm::distance(cam.Position(), end);
  scene->RunSeconds(0.4f);
  EXPECT_LT(glm::distance(cam.Position(), end), before);
  EXPECT_LT(glm::distance(cam.Position(), end), 6.0f);
  scene->RunSeconds(0.3f);
  EXPECT_FALSE(sim->cameraCuts.InCut());
  EXPECT_TRUE(sim->chaseCamera->IsEnabled());
}

}  // namespace
}  // namespace tw::test
