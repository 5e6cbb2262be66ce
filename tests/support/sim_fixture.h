#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sim_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/scene_data.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"

namespace tw::test {

// A small game scene built in code: the manager (created first, so it starts first), the player,
// the camera, the HUD widgets the manager touches, spawn points, dens, carcasses and templates.
class SimFixture : public ::testing::Test {
 protected:
  SimFixture();
  ~SimFixture() override;

  // Builds the scene over the current store and runs its start-up and late start.
  void StartGame();
  // Throws the scene away and builds a new one over the same store, as a slot load does.
  void Reload();
  // Runs exactly n meter steps.
  void Steps(int n) { scene->RunFixedSteps(n); }

  core::SimManager& Sim() { return *sim; }
  player::PlayerController& Player() { return *player; }
  int ObjectsNamed(const std::string& name) const;

  // Set before StartGame: the scene gets a physics world before any collider.
  bool withPhysics = false;
  // Runs at the end of building the scene, before its start: extra objects and wiring.
  virtual void BuildExtras() {}

  platform::MemoryPreferences prefs;
  std::unique_ptr<platform::Scene> scene;
  core::SimManager* sim = nullptr;
  player::PlayerController* player = nullptr;
  camera::ChaseCamera* camera = nullptr;
  std::vector<platform::GameObject*> dens;
  std::vector<platform::GameObject*> carcasses;
  platform::GameObject* spawnPoint = nullptr;

 private:
  void Build();

  std::unique_ptr<platform::ComponentRegistry> registry_;
  std::unique_ptr<platform::SceneData> data_;
};

}  // namespace tw::test
