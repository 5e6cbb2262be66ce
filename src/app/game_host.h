#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene.h"

namespace tw::app {

// Opens the save store named on the command line (or the default one).
std::unique_ptr<platform::Preferences> OpenStore(const std::string& path);

// Owns what outlives one game scene (the save store) and builds the scene with its engine
// systems; a scene reload builds a fresh one.
class GameHost {
 public:
  explicit GameHost(const Options& options);
  ~GameHost();

  bool Ok() const { return scene_ != nullptr; }
  platform::Scene& GetScene() { return *scene_; }
  platform::Preferences& Store() { return *prefs_; }
  const std::string& StoreDescription() const { return storeDescription_; }
  void ReloadScene();

 private:
  void BuildScene();

  Options options_;
  std::unique_ptr<platform::Preferences> prefs_;
  std::unique_ptr<platform::Scene> scene_;
  std::string storeDescription_;
};

}  // namespace tw::app
