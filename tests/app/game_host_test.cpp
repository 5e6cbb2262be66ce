/*
 * Checks that a save slot chosen by message or on the command line reaches both the stored index
 * and the live manager. The stores are in memory, so each host starts with an empty one.
 */
#include "app/game_host.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"

namespace tw::app {
namespace {

Options Headless() {
  Options o;
  o.mode = Mode::Headless;
  o.prefsPath = ":memory:";
  return o;
}

TEST(GameHost, ASlotLoadRebuildsTheSceneWithAFreshManager) {
  GameHost host(Headless());
  ASSERT_TRUE(host.Ok());
  for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60.0f);
  core::SimManager* first = core::SimManager::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->saves.savedGameIndex, 0);
  // LoadSave3 ends up as index 2, one less than the number in its name.
  first->SendMessage("LoadSave3");
  host.Frame(1.0f / 60.0f);  // the reload happens after the frame
  EXPECT_EQ(host.SceneLoads(), 2);
  for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60.0f);
  // Fetched again, because first belongs to the scene that was replaced.
  core::SimManager* second = core::SimManager::instance;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->saves.savedGameIndex, 2);
  EXPECT_EQ(host.Store().GetInt(core::keys::kSavedGameIndex), 2);
}

TEST(GameHost, TheSlotOnTheCommandLineIsLoadedLikeTheMenuDoes) {
  Options o = Headless();
  // Taken as the index itself: 4 stays 4.
  o.slot = 4;
  GameHost host(o);
  ASSERT_TRUE(host.Ok());
  host.Frame(1.0f / 60.0f);
  EXPECT_EQ(host.Store().GetInt(core::keys::kSavedGameIndex), 4);
  ASSERT_NE(core::SimManager::instance, nullptr);
  EXPECT_EQ(core::SimManager::instance->saves.savedGameIndex, 4);
}

}  // namespace
}  // namespace tw::app
