#include "core/sim_manager.h"

#include "platform/data/field_list.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "core/save_keys.h"
#include "family/mate_aggressive_script.h"
#include "hud/skill_button.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_sprite.h"

namespace tw::core {

SimManager* SimManager::instance = nullptr;

SimManager::SimManager(platform::Preferences& prefs) : prefs_(prefs) {}

SimManager::~SimManager() {
  if (instance == this) instance = nullptr;
}

// Every name other parts schedule, start or bind on the manager.
const platform::MethodTable& SimManager::Methods() const {
  using platform::MethodTable;
  static const MethodTable table([](MethodTable& t) {
    auto add = [&t](const char* name, void (*fn)(SimManager&)) {
      t.AddCall(name, [fn](platform::Component& c) { fn(static_cast<SimManager&>(c)); });
    };
    // Start-up.
    add("LateStartStuff", [](SimManager& m) { m.LateStartStuff(); });
    // Vitals.
    add("StartLosingHunger", [](SimManager& m) { m.vitals.StartLosingHunger(); });
    add("StopGainingHunger", [](SimManager& m) { m.vitals.StopGainingHunger(); });
    add("StopLosingEnergy", [](SimManager& m) { m.vitals.StopLosingEnergy(); });
    add("StartGainingEnergy", [](SimManager& m) { m.vitals.StartGainingEnergy(); });
    add("GainHealth", [](SimManager& m) { m.vitals.GainHealth(); });
    add("StopHealing", [](SimManager& m) { m.vitals.StopHealing(); });
    add("StartHealing", [](SimManager& m) { m.vitals.StartHealing(); });
    add("StopRunning", [](SimManager& m) { m.vitals.StopRunning(); });
    add("UnflashHurt", [](SimManager& m) { m.vitals.UnflashHurt(); });
    add("FlashScreen", [](SimManager& m) { m.vitals.FlashScreen(); });
    add("UnflashScreen", [](SimManager& m) { m.vitals.UnflashScreen(); });
    add("ResetGame", [](SimManager& m) { m.vitals.ResetGame(); });
    add("MaxOutStats", [](SimManager& m) { m.vitals.MaxOutStats(); });
    add("ChangeWeather", [](SimManager& m) { m.weather.ChangeWeather(); });
    // Family.
    add("CanPackHowlAgain", [](SimManager& m) { m.pack.CanPackHowlAgain(); });
    // Wildlife.
    add("LoseTarget", [](SimManager& m) { m.targeting.LoseTarget(); });
    add("HideTouchActions", [](SimManager& m) { m.targeting.HideTouchActions(); });
    add("LockOnToTarget", [](SimManager& m) { m.targeting.LockOnToTarget(); });
    add("AttackTouchTarget", [](SimManager& m) { m.targeting.AttackTouchTarget(); });
    add("SurroundTouchTarget", [](SimManager& m) { m.targeting.SurroundTouchTarget(); });
    add("HitPounceTarget1", [](SimManager& m) { m.targeting.HitPounceTarget(0); });
    add("HitPounceTarget2", [](SimManager& m) { m.targeting.HitPounceTarget(1); });
    add("HitPounceTarget3", [](SimManager& m) { m.targeting.HitPounceTarget(2); });
    add("HitPounceTarget4", [](SimManager& m) { m.targeting.HitPounceTarget(3); });
    add("HitPounceTarget5", [](SimManager& m) { m.targeting.HitPounceTarget(4); });
    add("PounceFinished", [](SimManager& m) { m.targeting.PounceFinished(); });
    add("PerfectPounce", [](SimManager& m) { m.targeting.PerfectPounce(); });
    add("MakeAllEnemiesReact", [](SimManager& m) { m.targeting.MakeAllEnemiesReact(); });
    add("HaveMateHold", [](SimManager& m) { m.pack.HaveMateHold(); });
    add("MateDropPrey", [](SimManager& m) { m.pack.MateDropPrey(); });
    add("SpawnEnemyPool", [](SimManager& m) { m.pools.SpawnEnemyPool(); });
    add("ResetDinosaurs", [](SimManager& m) { m.pools.ResetDinosaurs(); });
    // Save slots and names (menu buttons).
    add("LoadSave1", [](SimManager& m) { m.saves.LoadSave(0); });
    add("LoadSave2", [](SimManager& m) { m.saves.LoadSave(1); });
    add("LoadSave3", [](SimManager& m) { m.saves.LoadSave(2); });
    add("LoadSave4", [](SimManager& m) { m.saves.LoadSave(3); });
    add("LoadSave5", [](SimManager& m) { m.saves.LoadSave(4); });
    add("UpdateSavedGameNames", [](SimManager& m) { m.saves.UpdateSavedGameNames(); });
    add("PromptForReset", [](SimManager& m) { m.saves.PromptForReset(); });
    add("CancelReset", [](SimManager& m) { m.saves.CancelReset(); });
    add("ResetData", [](SimManager& m) { m.saves.ResetData(); });
    add("EditPlayerName", [](SimManager& m) { m.saves.EditPlayerName(); });
    add("UpdateStatsPanel", [](SimManager& m) { m.hud.UpdateStatsPanel(); });
    add("ForceGainXP", [](SimManager& m) { m.experience.ForceGainXP(); });
    add("EndBattleMusic", [](SimManager& m) { m.audio.EndBattleMusic(); });
    add("FinishCameraTween", [](SimManager& m) { m.cameraCuts.FinishCameraTween(); });
    add("EndCinematicCut", [](SimManager& m) { m.cameraCuts.EndCinematicCut(); });
    add("FocusCamera", [](SimManager& m) { m.cameraCuts.FocusCamera(); });
    add("CancelFadePlayerAudio", [](SimManager& m) { m.audio.CancelFadePlayerAudio(); });
    add("ToggleHUDPanel", [](SimManager& m) { m.hud.ToggleHUDPanel(); });
    add("ShowNightVisionButton", [](SimManager& m) { m.hud.ShowNightVisionButton(); });
    add("HideNightVisionButton", [](SimManager& m) { m.hud.HideNightVisionButton(); });
    // The player's action buttons; a button bound by name cools down for its own length.
    using Actions = player::PlayerActions;
    auto button = [&t](const char* name, void (Actions::*op)(float),
                       platform::Ref<hud::SkillButton> Actions::*script) {
      t.AddCall(name, [op, script](platform::Component& c) {
        Actions& a = static_cast<SimManager&>(c).playerActions;
        const hud::SkillButton* b = (a.*script).Get();
        (a.*op)(b ? b->coolTimeMax : 0.0f);
      });
    };
    button("Attack", &Actions::Attack, &Actions::attackButtonScript);
    button("Attack2", &Actions::Attack2, &Actions::attack2ButtonScript);
    button("Attack3", &Actions::Attack3, &Actions::attack3ButtonScript);
    button("Pee", &Actions::Pee, &Actions::peeButtonScript);
    button("Roar", &Actions::Roar, &Actions::roarButtonScript);
    button("Growl", &Actions::Growl, &Actions::growlButtonScript);
    add("StartAttack3", [](SimManager& m) { m.playerActions.StartAttack3(); });
    add("StopAttack3", [](SimManager& m) { m.playerActions.StopAttack3(); });
    add("SneakAttack", [](SimManager& m) { m.playerActions.SneakAttack(); });
    add("InstaKill", [](SimManager& m) { m.playerActions.InstaKill(); });
    add("ShowPeeButton", [](SimManager& m) { m.playerActions.SetPeeButtonDisplay(true); });
    add("HidePeeButton", [](SimManager& m) { m.playerActions.SetPeeButtonDisplay(false); });
    // Routines.
    t.AddCall("SetSpawnPointsActive", [](platform::Component& c) {
      auto& m = static_cast<SimManager&>(c);
      m.StartRoutine("SetSpawnPointsActive", m.pools.SetSpawnPointsActive(true));
    });
    t.AddCall("ReactByDistance", [](platform::Component& c) {
      auto& m = static_cast<SimManager&>(c);
      m.StartRoutine("ReactByDistance", m.targeting.ReactByDistance());
    });
  });
  return table;
}

void SimManager::Awake() { instance = this; }

void SimManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SimManager::Start() {
  // 1-2. The active slot and kind.
  instance = this;
  saves.ReadActiveSlot();
  // 3. The announcement and experience-gain tweens.
  hud.LookUpAnnouncementTweens();
  // 4. The player animal and its family.
  saves.SetupPlayerAnimal();
  // 5. Stored settings.
  settings.ApplyStoredSettings();
  const int s = saves.savedGameIndex;
  // 6. First start: the instructions.
  if (prefs_.GetInt(keys::Slot(s, keys::kSeenInstructions)) == 0) {
    instructions.StartInstructions();
    prefs_.SetInt(keys::Slot(s, keys::kSeenInstructions), 1);
  }
  // 7. An animal nobody has customised gets a new random name at every start.
  if (prefs_.GetInt(keys::SlotKind(s, saves.curAnimalIndex, keys::kCustomizedWolf)) == 0)
    saves.SetRandomName(0);
  // 8. Night vision at sunset and sunrise.
  if (platform::SkySystem* s8 = sky.Get()) {
    s8->sunset.Add(*this, "ShowNightVisionButton");
    s8->sunrise.Add(*this, "HideNightVisionButton");
  }
  // 9. The sky's colours as the scene set them.
  seasons.GetInitialSkyColors();
  // 10. The weather starts to change in two minutes.
  Invoke("ChangeWeather", 120.0f);
  // The animals' health panels, before play rather than at the first animal that needs one.
  pools.BuildHealthPanels();
}

void SimManager::LateStartStuff() {
  const int s = saves.savedGameIndex;
  const int a = saves.curAnimalIndex;
  // 1-2. Spawning, facts and achievements.
  StartRoutine("SetSpawnPointsActive", pools.SetSpawnPointsActive(true));
  StartRoutine("CheckFacts", achievements.CheckFacts());
  StartRoutine("InitializeAchievements", achievements.InitializeAchievements());
  // 3. Displays.
  experience.UpdateExperienceDisplay();
  hud.UpdateStatsPanel();
  // 4. Points.
  buffs.RestoreBuffPoints();
  attributes.RestoreStatPoints();
  attributes.RestoreSkillPoints();
  // 5. Health, levels, names, family panels and ranks.
  vitals.UpdateHealthSliders();
  experience.CheckHighestWolfLevel();
  saves.RestoreNames();
  familyPanels.RefreshMateInfo();
  experience.RefreshRanks();
  // 6. The formation.
  pack.ActivateFormation(prefs_.GetInt(keys::kFormationIndex));
  // 7. Family health from each member's first attribute and level.
  for (int i = 0; i < 5; ++i) {
    const auto slot = static_cast<size_t>(i);
    platform::GameObject* member = family.mateAnimals[slot].Get();
    if (!member) continue;
    const auto p = static_cast<size_t>(saves.packIndexOrganization[slot + 1]);
    const float s1 = static_cast<float>(attributes.stat_1_EffectIncreaseAmount[p]);
    const float level = static_cast<float>(family.mateCurrentLevel[slot]);
    family.mateMaxHealth[slot] =
        static_cast<int>(std::ceil((s1 / 10.0f + 1.0f) * 200.0f * ((level - 1.0f) / 5.0f + 1.0f)));
    family.mateCurrentHealth[slot] = family.mateMaxHealth[slot];
    if (auto* fight = member->GetComponent<family::MateAggressiveScript>()) {
      fight->UpdateStatBoosters(
          attributes.stat_1_EffectIncreaseAmount[p], attributes.stat_2_EffectIncreaseAmount[p],
          attributes.stat_3_EffectIncreaseAmount[p], attributes.stat_4_EffectIncreaseAmount[p]);
    }
  }
  // 8. Discovered dens on the map.
  for (size_t d = 0; d < dens.denCenterTransforms.size(); ++d) {
    if (!prefs_.HasKey(keys::SlotKindIndexed(s, a, keys::kDensDiscovered, static_cast<int>(d)))) continue;
    if (d < dens.denMapIcons.size()) {
      if (platform::UISprite* icon = dens.denMapIcons[d].Get()) icon->spriteName = "houseIcon";
    }
  }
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
  // A low vital keeps the growl buff going every step.
  if (vitals.AnyVitalLow()) buffs.ActivateGrowlBuff();
  if (family.isBonding && family.curBondAmount > 0.0f) {
    family.curBondAmount += -0.002f * static_cast<float>(family.bondCompletion + 1);
  }
  if (quests.isCollecting) {
    quests.collectCompletionAmount += 0.01f;
    Vitals::Show(quests.collectSlider, quests.collectCompletionAmount);
    if (quests.collectCompletionAmount >= 1.0f) quests.CollectingComplete();
  } else if (quests.collectCompletionAmount > 0.0f) {
    quests.collectCompletionAmount -= 0.001f;
    Vitals::Show(quests.collectSlider, quests.collectCompletionAmount);
  }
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
  f.Add("saves", &SimManager::saves);
  f.Add("vitals", &SimManager::vitals);
  f.Add("experience", &SimManager::experience);
  f.Add("achievements", &SimManager::achievements);
  f.Add("family", &SimManager::family);
  f.Add("breeding", &SimManager::breeding);
  f.Add("pack", &SimManager::pack);
  f.Add("prey", &SimManager::prey);
  f.Add("pools", &SimManager::pools);
  f.Add("targeting", &SimManager::targeting);
  f.Add("quests", &SimManager::quests);
  f.Add("dens", &SimManager::dens);
  f.Add("hud", &SimManager::hud);
  f.Add("audio", &SimManager::audio);
  f.Add("cameraCuts", &SimManager::cameraCuts);
  f.Add("playerActions", &SimManager::playerActions);
}

}  // namespace tw::core
