#include "support/sim_fixture.h"

#include "camera/chase_camera.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/egg_timer.h"
#include "family/family.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "quests/quests.h"
#include "support/player_body.h"
#include "wildlife/prey.h"
#include "world/dens.h"

namespace tw::test {
namespace {

template <class T>
platform::Ref<T> Widget(platform::Scene& scene, const std::string& name) {
  return scene.CreateObject(name).AddComponent<T>();
}

platform::Ref<platform::GameObject> Panel(platform::Scene& scene, const std::string& name) {
  return scene.CreateObject(name, nullptr, false);
}

}  // namespace

SimFixture::SimFixture() = default;

SimFixture::~SimFixture() {
  scene.reset();
  core::SimManager::instance = nullptr;
}

void SimFixture::StartGame() {
  Build();
  scene->RunFrames(1, 0.0f);  // scene start
  scene->RunSeconds(0.2f);    // late start
}

void SimFixture::Reload() {
  scene.reset();
  core::SimManager::instance = nullptr;
  StartGame();
}

int SimFixture::ObjectsNamed(const std::string& name) const {
  int n = 0;
  scene->ForEachObject([&](const platform::GameObject& o) { n += o.name == name && !o.IsDestroyed(); });
  return n;
}

void SimFixture::Build() {
  scene = std::make_unique<platform::Scene>(7);
  platform::Scene& s = *scene;
  if (withPhysics) s.AddSystem<platform::PhysicsWorld>(s);
  sim = &s.CreateObject("SimManager").AddComponent<core::SimManager>(prefs);
  player = &s.CreateObject("Player").AddComponent<player::PlayerController>();
  camera = &s.CreateObject("Camera").AddComponent<camera::ChaseCamera>();
  sim->curPlayer = player;
  sim->chaseCamera = camera;
  BuildPlayerBody(s, *player, camera);

  auto& v = sim->vitals;
  v.healthSlider = Widget<platform::UISlider>(s, "HealthSlider");
  v.hungerSlider = Widget<platform::UISlider>(s, "HungerSlider");
  v.thirstSlider = Widget<platform::UISlider>(s, "ThirstSlider");
  v.energySlider = Widget<platform::UISlider>(s, "EnergySlider");
  v.oxygenSlider = Widget<platform::UISlider>(s, "OxygenSlider");
  v.healingSlider = Widget<platform::UISlider>(s, "HealingSlider");
  sim->quests.collectSlider = Widget<platform::UISlider>(s, "CollectSlider");

  auto& hud = sim->hud;
  hud.hudPanel = Panel(s, "HudPanel");
  hud.resetPromptPanel = Panel(s, "ResetPrompt");
  hud.keyboardPanel = Panel(s, "Keyboard");
  hud.keyboardDisplayLabel = Widget<platform::UILabel>(s, "KeyboardDisplay");
  hud.customizationNameLabel = Widget<platform::UILabel>(s, "CustomizationName");
  hud.stats_healthLabel = Widget<platform::UILabel>(s, "StatsHealth");
  hud.stats_critLabel = Widget<platform::UILabel>(s, "StatsCrit");
  for (int r = 0; r < 6; ++r)
    hud.nameLabels[static_cast<size_t>(r)] = Widget<platform::UILabel>(s, "Name" + std::to_string(r));
  for (int i = 0; i < 5; ++i)
    hud.savedGameLabels.push_back(Widget<platform::UILabel>(s, "Slot" + std::to_string(i)));

  auto& fam = sim->family;
  for (size_t i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    fam.mateEmptyPanels[i] = Panel(s, "Empty" + n);
    fam.mateFilledPanels[i] = Panel(s, "Filled" + n);
    fam.mateEggPanels[i] = Panel(s, "EggPanel" + n);
    fam.mateActionsPanels[i] = Panel(s, "Actions" + n);
    fam.mateReleasePanels[i] = Panel(s, "Release" + n);
    fam.mateBreedButtons[i] = Panel(s, "Breed" + n);
    fam.mateHatchButtons[i] = Panel(s, "Hatch" + n);
    fam.mateHealthSlider[i] = Widget<platform::UISlider>(s, "MateHealth" + n);
    sim->breeding.eggTimers[i] = s.CreateObject("EggTimer" + n).AddComponent<family::EggTimer>();
    sim->breeding.eggTimers[i]->SetEnabled(false);
  }
  for (int kind = 0; kind < 10; ++kind) {
    family::ColorStuff looks;
    for (int c = 0; c < 3; ++c)
      looks.alternateAdultColors.push_back("kind" + std::to_string(kind) + "_color" + std::to_string(c));
    for (int slot = 0; slot < 5; ++slot)
      looks.mateMaterials.push_back("kind" + std::to_string(kind) + "_mate" + std::to_string(slot));
    fam.animalColorStuff.push_back(looks);
    fam.matePrefabs.push_back("Mate");
  }
  sim->breeding.eggPrefab = "Egg";
  for (int n = 0; n < 3; ++n)
    sim->pack.treatCountLabels[static_cast<size_t>(n)] =
        Widget<platform::UILabel>(s, "Treats" + std::to_string(n));

  spawnPoint = &s.CreateObject("PlayerSpawn");
  spawnPoint->transform.SetPosition({10, -5, 20});
  spawnPoint->transform.SetEulerAngles({0, 45, 0});
  sim->saves.playerSpawnPoint = spawnPoint;
  for (int i = 0; i < 3; ++i) {
    auto& w = s.CreateObject("WaterSpawn" + std::to_string(i));
    w.transform.SetPosition({-100.0f * static_cast<float>(i + 1), -2, 0});
    sim->saves.waterSpawnPoints.push_back(w);
  }
  dens.clear();
  for (int d = 0; d < 4; ++d) {
    auto& den = s.CreateObject("DenCenter" + std::to_string(d));
    den.transform.SetPosition({200.0f * static_cast<float>(d), -30, 50});
    den.transform.SetEulerAngles({0, 30.0f * static_cast<float>(d), 0});
    sim->dens.denCenterTransforms.push_back(den);
    sim->dens.denMapIcons.push_back(Widget<platform::UISprite>(s, "DenIcon" + std::to_string(d)));
    dens.push_back(&den);
  }
  carcasses.clear();
  for (int c = 0; c < 5; ++c) {
    auto& carcass = s.CreateObject("Carcass", nullptr, false);
    sim->prey.carcassObjects.push_back(carcass);
    carcasses.push_back(&carcass);
  }
  sim->saves.randomNameList = {"Finn", "Coral", "Reef", "Bruce", "Nemo", "Marlin"};
  sim->instantiate = [this](const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
    platform::GameObject& o = scene->CreateObject(name);
    o.transform.SetPosition(position);
    o.transform.SetRotation(rotation);
    if (name == "Mate") {
      o.AddComponent<family::MateBehaviorController>();
      o.AddComponent<family::MateAggressiveScript>();
    }
    return &o;
  };
  // Flat sea floor at y = -40.
  sim->groundCaster = [](const glm::vec3& origin, float length, uint32_t, glm::vec3& hit) {
    if (origin.y - length > -40.0f || origin.y < -40.0f) return false;
    hit = {origin.x, -40.0f, origin.z};
    return true;
  };
  BuildExtras();
}

}  // namespace tw::test
