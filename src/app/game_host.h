#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/scene/scene.h"
#include "scene/game_scene.h"

namespace tw::app {

// The save store named on the command line, or the default one.
std::string StorePath(const std::string& path);

// The data folder: $TIDEWILD_DATA when set, else the one the build was made from.
std::string DataDir();

// Owns what outlives one game scene (the save store) and the current game scene; carries out
// the device's requests after each frame: a scene reload builds a fresh scene and manager.
class GameHost {
 public:
  explicit GameHost(const Options& options);
  ~GameHost();

  // False when the scene data was refused (the message is printed).
  bool Ok() const { return scene_ != nullptr; }
  platform::Scene& GetScene() { return *scene_; }
  scene::GameScene& Game() { return *game_; }
  platform::Preferences& Store() { return *prefs_; }
  const std::string& StoreDescription() const { return storeDescription_; }

  // One frame of the game, then the device's requests.
  void Frame(float realDelta);
  bool QuitRequested() const { return quit_; }
  int SceneLoads() const { return sceneLoads_; }

 private:
  void BuildScene();

  Options options_;
  std::unique_ptr<platform::Preferences> prefs_;
  platform::SqlitePreferences* store_ = nullptr;  // prefs_ itself, or what it traces
  std::unique_ptr<platform::Scene> scene_;
  std::unique_ptr<scene::GameScene> game_;
  std::string storeDescription_;
  bool quit_ = false;
  int sceneLoads_ = 0;
};

}  // namespace tw::app
