/*
 * Loads the game's scene from the data folder into a live scene and checks it from outside: the
 * manager and its panels, restored family and den prey, key and touch input, and the refusal of
 * broken data. A test that needs saved state writes it to `prefs` first and then calls `Start()`,
 * which builds the game over that same store. After that the tests step frames by hand and read
 * results through the manager, the scene's systems or the store. The broken-data test skips
 * `Start()` and builds its own game on a temporary folder.
 */
#include "scene/game_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family.h"
#include "family/pack.h"
#include "hud/alternate_actions_panel.h"
#include "hud/announcement_panel.h"
#include "hud/den_panels.h"
#include "hud/experience_panel.h"
#include "hud/family_slot_panels.h"
#include "hud/hud.h"
#include "hud/menu_panels.h"
#include "hud/quest_panels.h"
#include "hud/skill_button.h"
#include "hud/skill_buttons.h"
#include "hud/stats_panel.h"
#include "hud/treat_panel.h"
#include "hud/vitals_bars.h"
#include "platform/data/scene_data_error.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "quests/quests.h"
#include "wildlife/prey.h"
#include "world/dens.h"
#include "world/sea_floor.h"

namespace tw::scene {
namespace {

namespace k = core::keys;

std::string DataDir() { return TW_DATA_DIR; }

class GameSceneTest : public ::testing::Test {
 protected:
  // Anything the game should load must be in `prefs` before this call. The seed is fixed, and the
  // 30 frames give components time to start before a test looks at them.
  void Start() {
    scene = std::make_unique<platform::Scene>(3);
    game = std::make_unique<GameScene>(*scene, prefs, DataDir(), true);
    scene->RunFrames(30);
  }
  // The game goes first because it was built on the scene.
  void TearDown() override {
    game.reset();
    scene.reset();
  }
  // Declared before the other two, so it is destroyed last and outlives the game that was handed
  // it.
  platform::MemoryPreferences prefs;
  std::unique_ptr<platform::Scene> scene;
  std::unique_ptr<GameScene> game;
};

TEST_F(GameSceneTest, TheDefaultSceneLoadsAndTheManagerStartsFirst) {
  Start();
  core::SimManager* sim = game->Manager();
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(core::SimManager::instance, sim);
  ASSERT_TRUE(sim->curPlayer);
  EXPECT_FALSE(sim->saves.GetPlayerName().empty());
  // The store began empty, so this shows that the name was also written under slot 0 and not just
  // held in memory.
  EXPECT_EQ(prefs.GetString(k::Slot(0, k::kSavedGameName)), sim->saves.GetPlayerName());
  EXPECT_EQ(sim->family.animalColorStuff.size(), 10u);
  EXPECT_EQ(sim->dens.denCenterTransforms.size(), 4u);
  // The modules' panels come from the HUD's scene data, with their widgets.
  ASSERT_TRUE(sim->vitals.bars);
  EXPECT_TRUE(sim->vitals.bars->healthSlider);
  ASSERT_TRUE(sim->family.panels);
  // Array fields are probed past their first element, so a list that lost its tail fails here.
  EXPECT_TRUE(sim->family.panels->mateHealthSlider[4]);
  ASSERT_TRUE(sim->hud.statsPanel);
  EXPECT_TRUE(sim->hud.statsPanel->stats_speedLabel);
  ASSERT_TRUE(sim->quests.panels);
  EXPECT_TRUE(sim->quests.panels->collectSlider);
  ASSERT_TRUE(sim->experience.panel);
  EXPECT_TRUE(sim->experience.panel->experienceSlider);
  EXPECT_TRUE(sim->experience.panel->experienceGainLabel);
  ASSERT_TRUE(sim->pack.panel);
  EXPECT_TRUE(sim->pack.panel->treatCountLabels[2]);
  ASSERT_TRUE(sim->dens.panels);
  ASSERT_TRUE(sim->hud.menus);
  EXPECT_TRUE(sim->hud.menus->savedGameLabels[4]);
  EXPECT_TRUE(sim->hud.menus->nameLabels[5]);
  ASSERT_TRUE(sim->hud.announcements);
  EXPECT_TRUE(sim->hud.announcements->announcementLabel);
  ASSERT_TRUE(sim->hud.alternateActions);
  EXPECT_TRUE(sim->hud.alternateActions->alternatActionsGrid);
  EXPECT_GT(sim->vitals.maxHealth, 0);
}

TEST_F(GameSceneTest, FamilyAndDenPreyRestoreOntoTheSeaFloor) {
  // These keys stand for an earlier session and have to be written before Start().
  prefs.SetInt(k::SlotKind(0, 0, k::kCurrentDen), 1);
  prefs.SetInt(k::SlotKind(0, 0, k::kDenPrey), 2);
  prefs.SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 0), 1);
  prefs.SetInt(k::AnimalKey(0, 0, 1, k::kWolfLevel), 16);
  Start();
  core::SimManager* sim = game->Manager();
  ASSERT_NE(sim, nullptr);
  ASSERT_TRUE(sim->family.HasMember(0));
  // The member stands on the sea floor within 2 units of the player (in the den's flat cove).
  const glm::vec3 mate = sim->family.members[0].mateAnimal->transform.Position();
  const glm::vec3 player = sim->curPlayer->transform.Position();
  platform::GameObject* floor = scene->Find("SeaFloor");
  ASSERT_NE(floor, nullptr);
  EXPECT_NEAR(mate.y, floor->GetComponent<world::SeaFloor>()->HeightAt(mate.x, mate.z), 0.1f);
  // The player is 2 units above the floor here, so a mate on the floor is at the player's height
  // minus 2.
  EXPECT_NEAR(mate.y, player.y - 2.0f, 0.1f);
  EXPECT_LE(std::abs(mate.x - player.x), 2.0f);
  int carcasses = 0;
  // ActiveSelf() adds 0 or 1, so the sum counts the carcasses shown; the stored den prey of 2 must
  // give 2.
  for (auto& c : sim->prey.carcassObjects) carcasses += c->ActiveSelf();
  EXPECT_EQ(carcasses, 2);
  // The stored count is used up by the restore; if the key stayed, a later load would find the
  // same prey again.
  EXPECT_FALSE(prefs.HasKey(k::SlotKind(0, 0, k::kDenPrey)));
}

TEST_F(GameSceneTest, TheBackKeyAsksTheDeviceToQuit) {
  Start();
  auto* device = scene->GetSystem<platform::Device>();
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->QuitRequested());
  scene->GetSystem<platform::Input>()->KeyDown(platform::KeyCode::Escape);
  // The key press is only acted on when a frame runs.
  scene->RunFrames(1);
  EXPECT_TRUE(device->QuitRequested());
}

TEST_F(GameSceneTest, TouchesOnHudWidgetsBelongToTheHud) {
  Start();
  auto& ui = platform::UISystem::Of(*scene);
  auto& button = scene->CreateObject("Button").AddComponent<platform::UISprite>();
  button.raycastTarget = true;
  // Centred on (640, 360), the sprite spans y 310 to 410, so the probe at 300 misses it by 10
  // units.
  button.size = {100, 100};
  button.transform.SetLocalPosition({640, 360, 0});
  const auto* input = scene->GetSystem<platform::Input>();
  EXPECT_TRUE(input->IsOverHud(ui.UIToScreen({640, 360})));
  EXPECT_FALSE(input->IsOverHud(ui.UIToScreen({640, 300})));
  EXPECT_TRUE(input->IsOverHud(ui.UIToScreen({200, 200})));  // the move stick's area
}

TEST_F(GameSceneTest, TheBiteButtonBitesThroughItsOperationName) {
  Start();
  core::SimManager* sim = game->Manager();
  ASSERT_NE(sim, nullptr);
  auto& ui = platform::UISystem::Of(*scene);
  auto* input = scene->GetSystem<platform::Input>();
  // A point on the bite button in UI units; it has to follow the button if the HUD layout moves.
  const glm::vec2 at = ui.UIToScreen({1170, 110});
  input->TouchDown(0, at);
  // Press and release get a frame each, so the press is seen before the touch ends.
  scene->RunFrames(1);
  input->TouchUp(0, at);
  scene->RunFrames(1);
  ASSERT_TRUE(sim->playerActions.buttons);
  ASSERT_TRUE(sim->playerActions.buttons->attackButtonScript);
  EXPECT_TRUE(sim->playerActions.buttons->attackButtonScript->isCooling);
  EXPECT_FALSE(sim->curPlayer->Combat().canAttack);  // the animal itself bit, not only the button
}

TEST_F(GameSceneTest, BrokenSceneDataIsRefusedWithItsPlace) {
  const std::string dir = testing::TempDir() + "tw_broken_data";
  std::filesystem::create_directories(dir + "/game");
  {
    // The inner block closes the stream, which flushes the file before GameScene reads it.
    std::ofstream f(dir + "/game/scene.json");
    f << R"({ "objects": [ { "name": "SimManager", "components": [ { "type": "SimManager",
          "fields": { "curPlayer": "NoSuchObject" } } ] } ] })";
  }
  // Kept in the fixture's member so TearDown frees it; `game` stays null, and resetting that does
  // nothing.
  scene = std::make_unique<platform::Scene>(3);
  try {
    GameScene broken(*scene, prefs, dir, true);
    FAIL() << "the scene data was accepted";
  } catch (const platform::SceneDataError& e) {
    // The path counts from 0: first object, its first component, then the field whose target does
    // not exist.
    EXPECT_NE(std::string(e.what()).find("scene.json: /objects/0/components/0/fields/curPlayer"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace tw::scene
