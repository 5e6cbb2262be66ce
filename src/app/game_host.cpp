/*
 * Opens the save store, wrapped in a tracer when asked, and builds the game scene on it. The store
 * lasts as long as the host, while scene and game are replaced whenever the device asks for a
 * scene, so saved values carry over. A frame steps the scene, then retries pending writes, then
 * reads the device's requests.
 */
#include "app/game_host.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/traced_preferences.h"
#include "core/save_keys.h"
#include "platform/data/scene_data_error.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_path.h"
#include "platform/prefs/sqlite_preferences.h"

namespace tw::app {

std::string StorePath(const std::string& path) { return path.empty() ? platform::DefaultPrefsPath() : path; }

std::string DataDir() {
  const char* env = std::getenv("TIDEWILD_DATA");
  return env && *env ? std::string(env) : std::string(TW_DATA_DIR);
}

GameHost::GameHost(const Options& options) : options_(options) {
  auto store = std::make_unique<platform::SqlitePreferences>(StorePath(options.prefsPath));
  // Kept before the move: Frame retries writes through the SQLite type, even when prefs_ is the
  // tracer around it.
  store_ = store.get();
  storeDescription_ = store->Path();
  if (store->InMemoryFallback()) storeDescription_ += " (could not be opened: nothing will be kept)";
  if (store->ReadOnly()) storeDescription_ += " (read-only: changes will not be kept)";
  if (options.traceWrites) {
    prefs_ = std::make_unique<TracedPreferences>(std::move(store), stdout);
  } else {
    prefs_ = std::move(store);
  }
  // Choosing a slot on the command line is loading it from the menu.
  if (options.slot) prefs_->SetInt(core::keys::kSavedGameIndex, *options.slot);
  BuildScene();
}

GameHost::~GameHost() {
  game_.reset();
  scene_.reset();
  prefs_.reset();
}

void GameHost::BuildScene() {
  // The game was built on the scene, so it goes first.
  game_.reset();
  scene_.reset();
  // With seed 7 the first scene gets 7 and the first reload 8, so reloads differ yet a run can be
  // repeated.
  auto scene = std::make_unique<platform::Scene>(options_.seed + static_cast<uint64_t>(sceneLoads_));
  try {
    game_ = std::make_unique<scene::GameScene>(*scene, *prefs_, DataDir(), options_.mode != Mode::Window);
  } catch (const platform::SceneDataError& e) {
    std::cerr << "tidewild: the scene data was refused:\n" << e.what() << '\n';
    return;
  }
  scene_ = std::move(scene);
  ++sceneLoads_;
}

void GameHost::Frame(float realDelta) {
  if (!scene_) return;
  scene_->Frame(realDelta);
  // Writes that found the store locked, or failed, try again; this never waits.
  if (store_->PendingWrites() > 0) store_->RetryPendingWrites();
  platform::Device* device = scene_->GetSystem<platform::Device>();
  if (!device) return;
  if (device->QuitRequested()) quit_ = true;
  if (device->SceneRequested()) {
    // Cleared before the rebuild, which replaces the scene this device came from; the pointer is
    // not used after it.
    device->ClearSceneRequest();
    BuildScene();
  }
}

}  // namespace tw::app
