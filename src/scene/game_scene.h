#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/scene_data.h"

namespace tw::platform {
class Preferences;
class Scene;
}  // namespace tw::platform

namespace tw::core {
class SimManager;
}

namespace tw::scene {

// The game scene: its engine systems, the scene data from the data folder, and the wiring the
// manager needs (template copies, the ground ray). The scene data's first object is the manager,
// so its scene start runs before every other.
class GameScene {
 public:
  // Throws platform::SceneDataError when the scene data is refused.
  GameScene(platform::Scene& scene, platform::Preferences& prefs, const std::string& dataDir, bool headless);

  platform::SceneData& Data() { return *data_; }
  core::SimManager* Manager() const { return manager_; }

  // The files of the default scene, loaded as one: game/scene.json first (its first object is the
  // manager), then every other game/*.json in name order.
  static std::vector<std::string> SceneFiles(const std::string& dataDir);

 private:
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::SceneData> data_;
  core::SimManager* manager_ = nullptr;
};

}  // namespace tw::scene
