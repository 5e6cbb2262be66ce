#include "app/game_host.h"

#include <iostream>

#include "platform/prefs/prefs_path.h"
#include "platform/prefs/sqlite_preferences.h"

namespace tw::app {

std::unique_ptr<platform::Preferences> OpenStore(const std::string& path) {
  const std::string file = path.empty() ? platform::DefaultPrefsPath() : path;
  return std::make_unique<platform::SqlitePreferences>(file);
}

GameHost::GameHost(const Options& options) : options_(options) {
  auto store = std::make_unique<platform::SqlitePreferences>(
      options.prefsPath.empty() ? platform::DefaultPrefsPath() : options.prefsPath);
  storeDescription_ = store->Path();
  if (store->InMemoryFallback()) storeDescription_ += " (could not be opened: nothing will be kept)";
  prefs_ = std::move(store);
  BuildScene();
}

GameHost::~GameHost() {
  scene_.reset();
  prefs_.reset();
}

void GameHost::BuildScene() {
  scene_.reset();
  scene_ = std::make_unique<platform::Scene>(options_.seed);
}

void GameHost::ReloadScene() { BuildScene(); }

}  // namespace tw::app
