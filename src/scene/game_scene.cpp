#include "scene/game_scene.h"

#include <algorithm>
#include <filesystem>

#include "core/sim_manager.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "scene/game_components.h"
#include "scene/scene_rules.h"

namespace tw::scene {

std::vector<std::string> GameScene::SceneFiles(const std::string& dataDir) {
  const std::filesystem::path dir = std::filesystem::path(dataDir) / "game";
  std::vector<std::string> files{(dir / "scene.json").string()};
  std::vector<std::string> others;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const auto& p = entry.path();
    // Only regular files: a FIFO or a folder named *.json is no data.
    std::error_code typeError;
    if (p.extension() == ".json" && p.filename() != "scene.json" && entry.is_regular_file(typeError))
      others.push_back(p.string());
  }
  std::sort(others.begin(), others.end());
  files.insert(files.end(), others.begin(), others.end());
  return files;
}

GameScene::GameScene(platform::Scene& scene, platform::Preferences& prefs, const std::string& dataDir,
                     bool headless) {
  // Systems first, in the order the frame drives them.
  auto& input = scene.AddSystem<platform::Input>(scene.time);
  scene.AddSystem<platform::Device>(headless);
  auto& physics = scene.AddSystem<platform::PhysicsWorld>(scene);
  platform::UISystem& ui = platform::UISystem::Of(scene);
  // A finger on a HUD widget that takes touches belongs to the HUD, not to the camera or the world.
  input.SetHudPredicate(
      [&ui](glm::vec2 screenPoint) { return ui.WidgetAt(ui.ScreenToUI(screenPoint)) != nullptr; });
  platform::TweenSystem::Of(scene);
  platform::AnimationSystem::Of(scene);
  platform::AudioSystem::Of(scene);
  platform::RenderSystem::Of(scene);

  RegisterGameComponents(registry_, prefs);
  data_ = std::make_unique<platform::SceneData>(scene, registry_);
  const std::vector<std::string> files = SceneFiles(dataDir);
  std::vector<nlohmann::json> documents;
  documents.reserve(files.size());
  for (const std::string& file : files) documents.push_back(platform::SceneData::ParseFile(file));
  std::vector<std::pair<std::string, const nlohmann::json*>> named;
  for (size_t i = 0; i < files.size(); ++i) named.emplace_back(files[i], &documents[i]);
  CheckSceneRules(named);
  data_->LoadDocuments(named);
  // The spawn volumes are large and only need each other: against the sea floor and every
  // animal they would cost precise overlap tests each physics step.
  if (const int spawn = scene.NameToLayer("SpawnVolumes"); spawn >= 0) {
    platform::LayerCollisionMatrix matrix = physics.LayerCollisions();
    for (int layer = 0; layer < platform::kLayerCount; ++layer) matrix.Set(spawn, layer, layer == spawn);
    physics.SetLayerCollisionMatrix(matrix);
  }
  // The animals' tap zones are for the touch ray alone.
  if (const int touch = scene.NameToLayer("TouchColliders"); touch >= 0) {
    platform::LayerCollisionMatrix matrix = physics.LayerCollisions();
    for (int layer = 0; layer < platform::kLayerCount; ++layer) matrix.Set(touch, layer, false);
    physics.SetLayerCollisionMatrix(matrix);
  }

  scene.ForEachObject([this](platform::GameObject& o) {
    if (!manager_) manager_ = o.GetComponent<core::SimManager>();
  });
  if (!manager_) return;
  platform::SceneData* data = data_.get();
  manager_->instantiate = [data](const std::string& name, const glm::vec3& position,
                                 const glm::quat& rotation) {
    return data->Instantiate(name, nullptr, position, rotation);
  };
  manager_->prepare = [data](const std::string& name) { return data->InstantiateInactive(name); };
  manager_->groundCaster = [&physics](const glm::vec3& origin, float length, uint32_t mask, glm::vec3& hit) {
    platform::RaycastHit h;
    if (!physics.Raycast(origin, glm::vec3(0, -1, 0), h, length, platform::LayerMask(mask),
                         platform::QueryTriggerInteraction::Ignore)) {
      return false;
    }
    hit = h.point;
    return true;
  };
}

}  // namespace tw::scene
