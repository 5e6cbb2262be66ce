/*
 * Brings the game's modules to life in a fixed order, steps them at each fixed update and gives
 * them access to the scene's services. Start restores the active slot, and the restore schedules
 * LateStartStuff by name for the work that follows shortly after. The static instance points to
 * the manager that last woke or started.
 */
#include "core/sim_manager.h"

#include <memory>
#include <vector>

#include "camera/chase_camera.h"
#include "core/sim_manager_modules.h"
#include "platform/data/field_list.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"
#include "player/player_controller.h"

namespace tw::core {

SimManager* SimManager::instance = nullptr;

// The cast is unchecked: the component passed in must really be a SimManager.
SimManager& ManagerOf(platform::Component& component) { return static_cast<SimManager&>(component); }

// The index is a place in modules_ and is not checked against its size.
SimModule& ModuleAt(SimManager& manager, size_t index) { return *manager.modules_[index].module; }

SimManager::SimManager(platform::Preferences& prefs) : prefs_(prefs) {}

SimManager::~SimManager() {
  // Cleared only if it still points here, so a manager that has since taken over stays the live
  // one.
  if (instance == this) instance = nullptr;
}

void SimManager::AddNames(platform::MethodTable& table) const {
  table.Add("LateStartStuff", &SimManager::LateStartStuff);
  for (size_t i = 0; i < modules_.size(); ++i) {
    // The index passed is the module's place in modules_, the number ModuleAt takes. One table
    // serves all managers, so that place must be the same in each of them.
    if (modules_[i].addMethods) modules_[i].addMethods(table, i);
  }
}

// Every manager of this type owns the same modules, so the first one asked builds the table.
const platform::MethodTable& SimManager::Methods() const {
  static const platform::MethodTable table([this](platform::MethodTable& t) { AddNames(t); });
  return table;
}

void SimManager::Awake() { instance = this; }

void SimManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SimManager::Start() {
  instance = this;
  // The active slot and kind, the HUD's tweens, the player animal and its family.
  saves.ReadActiveSlot();
  hud.LookUpAnnouncementTweens();
  saves.SetupPlayerAnimal();
  settings.ApplyStoredSettings();
  instructions.ShowOnFirstStart();
  // Runs after SetupPlayerAnimal because it names roster position 0, and the name it stores is
  // read again by RestoreNames in LateStartStuff.
  saves.RenameUncustomisedAnimal();
  hud.WatchForNightfall();
  seasons.GetInitialSkyColors();
  weather.ScheduleFirstChange();
  // The animals' health panels, before play rather than at the first animal that needs one.
  pools.BuildHealthPanels();
}

void SimManager::LateStartStuff() {
  StartRoutine("SetSpawnPointsActive", pools.SetSpawnPointsActive(true));
  StartRoutine("CheckFacts", achievements.CheckFacts());
  StartRoutine("InitializeAchievements", achievements.InitializeAchievements());
  experience.UpdateExperienceDisplay();
  hud.UpdateStatsPanel();
  buffs.RestoreBuffPoints();
  attributes.RestoreStatPoints();
  attributes.RestoreSkillPoints();
  vitals.UpdateHealthSliders();
  experience.CheckHighestWolfLevel();
  saves.RestoreNames();
  familyPanels.RefreshMateInfo();
  experience.RefreshRanks();
  pack.RestoreFormation();
  family.RestoreMemberHealth();
  dens.ShowDiscoveredDens();
}

void SimManager::Update() {
  // The back key quits at once: every change is already in the store.
  const platform::Input* input = scene.GetSystem<platform::Input>();
  if (input && input->GetKeyDown(platform::KeyCode::Escape)) {
    if (platform::Device* device = scene.GetSystem<platform::Device>()) device->Quit();
  }
}

void SimManager::FixedUpdate() { MeterStep(); }

void SimManager::MeterStep() {
  // Read once, so regeneration, energy and channelled healing work with the same factor throughout
  // a step.
  const float f = buffs.BuffFactor();
  vitals.StepHealthRegeneration(f);
  vitals.StepHunger();
  vitals.StepEnergy(f);
  vitals.StepOxygen();
  vitals.StepChannelledHealing(f);
  buffs.StepLowVitals();
  family.StepBondDecay();
  quests.StepCollecting();
}

// Answers null when no instantiate hook is set or the name is empty, so callers must be ready for
// no object.
platform::GameObject* SimManager::InstantiateTemplate(const std::string& name, const glm::vec3& position,
                                                      const glm::quat& rotation) {
  if (!instantiate || name.empty()) return nullptr;
  return instantiate(name, position, rotation);
}

platform::GameObject* SimManager::PrepareTemplate(const std::string& name) {
  if (!prepare || name.empty()) return nullptr;
  return prepare(name);
}

// Without a caster this counts as a miss and leaves hit untouched; read hit only after a true
// answer.
bool SimManager::GroundRay(const glm::vec3& origin, float length, uint32_t mask, glm::vec3& hit) {
  return groundCaster && groundCaster(origin, length, mask, hit);
}

void SimManager::RequestSceneReload() {
  // Counted before the device is looked up, so a request shows in the counter even in a scene
  // without a device.
  ++sceneReloadRequests;
  if (platform::Device* device = scene.GetSystem<platform::Device>()) device->ReloadScene();
}

void SimManager::Describe(platform::FieldList<SimManager>& f) {
  f.Add("curPlayer", &SimManager::curPlayer);
  f.Add("chaseCamera", &SimManager::chaseCamera);
  f.Add("sky", &SimManager::sky);
  // Each module that has a field table adds it as a part under its own key, paired with the object
  // the fields belong to. Modules without one are passed over.
  f.AddParts([](SimManager& m) {
    std::vector<platform::FieldSet::Part> parts;
    for (const OwnedModule& owned : m.modules_) {
      if (owned.fields) parts.push_back({owned.key, owned.object, &owned.fields()});
    }
    return parts;
  });
}

}  // namespace tw::core
