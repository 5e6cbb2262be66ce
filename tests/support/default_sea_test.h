#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/sim_manager.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "scene/game_scene.h"

namespace tw::test {

// A fixture over the default sea loaded from the data folder, with its manager and player, on a
// store that keeps nothing.
class DefaultSeaTest : public ::testing::Test {
 protected:
  // Loads the sea and runs its first 30 frames, so start-up has settled.
  void StartDefaultSea(uint64_t seed) {
    scene = std::make_unique<platform::Scene>(seed);
    game = std::make_unique<tw::scene::GameScene>(*scene, prefs, TW_DATA_DIR, true);
    scene->RunFrames(30);
    sim = game->Manager();
    ASSERT_NE(sim, nullptr);
    player = sim->curPlayer.Get();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    game.reset();
    scene.reset();
  }

  platform::MemoryPreferences prefs;
  std::unique_ptr<platform::Scene> scene;
  std::unique_ptr<tw::scene::GameScene> game;
  core::SimManager* sim = nullptr;
  player::PlayerController* player = nullptr;
};

}  // namespace tw::test
