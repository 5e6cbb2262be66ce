#include "core/sim_manager.h"

#include <memory>
#include <type_traits>

#include "audio/game_audio.h"
#include "camera/camera_cuts.h"
#include "camera/chase_camera.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "hud/settings.h"
#include "platform/data/field_list.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "props/loot_chests.h"
#include "quests/quests.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"
#include "world/dens.h"
#include "world/depth.h"
#include "world/flora.h"
#include "world/seasons.h"
#include "world/weather.h"

namespace tw::core {

SimManager* SimManager::instance = nullptr;

namespace {

// Every module once, in the order the manager builds them, with the key its scene data sits under
// in the manager's fields. What it reads from there and the names it answers come from its own
// Describe and AddMethods.
template <class Visit>
void ForEachModule(Visit&& visit) {
  visit("saves", [](SimManager& m) -> SaveSlots& { return m.saves; });
  visit("vitals", [](SimManager& m) -> Vitals& { return m.vitals; });
  visit("experience", [](SimManager& m) -> progression::Experience& { return m.experience; });
  visit("attributes", [](SimManager& m) -> progression::Attributes& { return m.attributes; });
  visit("buffs", [](SimManager& m) -> progression::Buffs& { return m.buffs; });
  visit("achievements", [](SimManager& m) -> progression::Achievements& { return m.achievements; });
  visit("family", [](SimManager& m) -> family::Family& { return m.family; });
  visit("breeding", [](SimManager& m) -> family::Breeding& { return m.breeding; });
  visit("pack", [](SimManager& m) -> family::Pack& { return m.pack; });
  visit("familyPanels", [](SimManager& m) -> family::FamilyPanels& { return m.familyPanels; });
  visit("pools", [](SimManager& m) -> wildlife::Pools& { return m.pools; });
  visit("prey", [](SimManager& m) -> wildlife::Prey& { return m.prey; });
  visit("targeting", [](SimManager& m) -> wildlife::Targeting& { return m.targeting; });
  visit("quests", [](SimManager& m) -> quests::Quests& { return m.quests; });
  visit("seasons", [](SimManager& m) -> world::Seasons& { return m.seasons; });
  visit("weather", [](SimManager& m) -> world::Weather& { return m.weather; });
  visit("dens", [](SimManager& m) -> world::Dens& { return m.dens; });
  visit("depth", [](SimManager& m) -> world::Depth& { return m.depth; });
  visit("flora", [](SimManager& m) -> world::Flora& { return m.flora; });
  visit("hud", [](SimManager& m) -> hud::Hud& { return m.hud; });
  visit("settings", [](SimManager& m) -> hud::Settings& { return m.settings; });
  visit("instructions", [](SimManager& m) -> hud::Instructions& { return m.instructions; });
  visit("audio", [](SimManager& m) -> audio::Audio& { return m.audio; });
  visit("cameraCuts", [](SimManager& m) -> camera::CameraCuts& { return m.cameraCuts; });
  visit("lootChests", [](SimManager& m) -> props::LootChests& { return m.lootChests; });
  visit("playerActions", [](SimManager& m) -> player::PlayerActions& { return m.playerActions; });
}

template <class Of>
using ModuleOf = std::remove_reference_t<std::invoke_result_t<Of, SimManager&>>;

}  // namespace

SimManager& ManagerOf(platform::Component& component) { return static_cast<SimManager&>(component); }

template <class M>
M& SimManager::Own() {
  auto module = std::make_unique<M>(*this);
  M& made = *module;
  modules_.push_back(std::move(module));
  return made;
}

SimManager::SimManager(platform::Preferences& prefs) : prefs_(prefs) {}

SimManager::~SimManager() {
  if (instance == this) instance = nullptr;
}

// The manager's own names; every module adds those it answers.
const platform::MethodTable& SimManager::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("LateStartStuff", &SimManager::LateStartStuff);
    ForEachModule([&t](const char* /*key*/, auto of) {
      using M = ModuleOf<decltype(of)>;
      if constexpr (requires(ModuleMethods<M> & methods) { M::AddMethods(methods); }) {
        ModuleMethods<M> methods(t, +of);
        M::AddMethods(methods);
      }
    });
  });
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

platform::GameObject* SimManager::InstantiateTemplate(const std::string& name, const glm::vec3& position,
                                                      const glm::quat& rotation) {
  if (!instantiate || name.empty()) return nullptr;
  return instantiate(name, position, rotation);
}

platform::GameObject* SimManager::PrepareTemplate(const std::string& name) {
  if (!prepare || name.empty()) return nullptr;
  return prepare(name);
}

bool SimManager::GroundRay(const glm::vec3& origin, float length, uint32_t mask, glm::vec3& hit) {
  return groundCaster && groundCaster(origin, length, mask, hit);
}

void SimManager::RequestSceneReload() {
  ++sceneReloadRequests;
  if (platform::Device* device = scene.GetSystem<platform::Device>()) device->ReloadScene();
}

void SimManager::Describe(platform::FieldList<SimManager>& f) {
  f.Add("curPlayer", &SimManager::curPlayer);
  f.Add("chaseCamera", &SimManager::chaseCamera);
  f.Add("sky", &SimManager::sky);
  ForEachModule([&f](const char* key, auto of) {
    using M = ModuleOf<decltype(of)>;
    if constexpr (platform::Describable<M>) f.AddPart(key, +of);
  });
}

}  // namespace tw::core
