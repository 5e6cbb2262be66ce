/*
 * Turns the active slot and animal kind into store keys and rebuilds the player animal from what
 * those keys hold. ReadActiveSlot has to run first, because savedGameIndex and curAnimalIndex go
 * into the keys that SetupPlayerAnimal and its Restore helpers read. LoadSave and ResetData work
 * on the store and then ask for a scene reload, so the next start picks the change up. Two
 * numberings run side by side: a roster position says who stands where, a pack index says which
 * animal it is, and PackIndexAt leads from the first to the second. Names and per-animal keys go
 * by pack index.
 */
#include "core/save_slots.h"

#include "platform/data/field_list.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/save_keys.h"
#include "core/sim_manager.h"
#include "core/stored_color.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/egg_timer.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/den_panels.h"
#include "hud/hud.h"
#include "hud/menu_panels.h"
#include "hud/treat_panel.h"
#include "hud/vitals_bars.h"
#include "platform/core/math.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "quests/quests.h"
#include "wildlife/prey.h"
#include "world/dens.h"

namespace tw::core {
namespace {

float YawOf(const platform::GameObject& o) { return o.transform.EulerAngles().y; }

}  // namespace

// The sign is tested before the cast, since a negative number cast to size_t would turn into a
// huge one. With a size of 5, a stored 4 is kept while 5 and -1 give the fallback; a size of 0
// gives the fallback for every value.
int SaveSlots::IndexOr(int stored, size_t size, int fallback) {
  return stored >= 0 && static_cast<size_t>(stored) < size ? stored : fallback;
}

// With an organization of {2, 0, 1, 3, 4, 5}, position 0 answers 2 and position 1 answers 0.
int SaveSlots::PackIndexAt(int rosterPosition) const {
  if (rosterPosition < 0 || rosterPosition >= 6) return 0;
  return packIndexOrganization[static_cast<size_t>(rosterPosition)];
}

// ---- slots ----

void SaveSlots::ReadActiveSlot() {
  const platform::Preferences& prefs = sim.Prefs();
  savedGameIndex = 0;
  if (prefs.HasKey(keys::kSavedGameIndex)) {
    savedGameIndex = IndexOr(prefs.GetInt(keys::kSavedGameIndex), kSlotCount, 0);
  }
  // The kind is stored per slot, so its key can be built only once savedGameIndex is settled.
  curAnimalIndex = IndexOr(prefs.GetInt(keys::Slot(savedGameIndex, keys::kAnimalIndex)), kKindCount, 0);
}

// A slot outside 0..4 is ignored. The choice reaches the next scene through the store, where
// ReadActiveSlot finds it, so it has to be written before the reload is requested.
void SaveSlots::LoadSave(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  savedGameIndex = slot;
  sim.Prefs().SetInt(keys::kSavedGameIndex, slot);
  sim.hud.ToggleHUDPanel();
  sim.RequestSceneReload();
}

void SaveSlots::SetSaveName(const std::string& nameToSet) {
  sim.Prefs().SetString(keys::Slot(savedGameIndex, keys::kSavedGameName), nameToSet);
}

void SaveSlots::UpdateSavedGameNames() {
  const platform::Preferences& prefs = sim.Prefs();
  hud::MenuPanels* menus = sim.hud.menus.Get();
  if (!menus) return;
  // The menu decides how many lines there are, and line i shows the name of slot i. A slot without
  // a stored name shows the empty text.
  for (size_t i = 0; i < menus->SavedGameCount(); ++i) {
    const std::string key = keys::Slot(static_cast<int>(i), keys::kSavedGameName);
    menus->ShowSavedGame(i, prefs.HasKey(key) ? prefs.GetString(key) : std::string(kEmptySlotText));
  }
}

void SaveSlots::PromptForReset() {
  hud::MenuPanels* menus = sim.hud.menus.Get();
  if (menus) menus->HideHudPanel();
  sim.hud.PlayClickSound();
  if (menus) menus->ShowResetPrompt(true);
}

void SaveSlots::CancelReset() {
  if (hud::MenuPanels* menus = sim.hud.menus.Get()) menus->ShowResetPrompt(false);
  sim.hud.PlayClickSound();
}

// Deletes keys of the active slot and kind only; the slot's other kinds keep theirs. The fields in
// memory are left as they are, and the reload at the end has them read again.
void SaveSlots::ResetData() {
  platform::Preferences& prefs = sim.Prefs();
  const int s = savedGameIndex;
  const int a = curAnimalIndex;
  if (hud::MenuPanels* menus = sim.hud.menus.Get()) menus->ShowResetPrompt(false);
  for (std::string_view text : {keys::kAnimalsKilled, keys::kCustomizedWolf, keys::kDenPrey,
                                keys::kPounceCount, keys::kTotalTreatsFed, keys::kCurrentDen}) {
    prefs.DeleteKey(keys::SlotKind(s, a, text));
  }
  static constexpr std::string_view kAnimalKeys[] = {
      keys::kAnimalName,
      keys::kSkill1Level,
      keys::kSkill2Level,
      keys::kSkill3Level,
      keys::kAvailableSkillPoints,
      keys::kElementIndex,
      keys::kAvailableStatPoints,
      keys::kStat1EffectIncreaseAmount,
      keys::kStat2EffectIncreaseAmount,
      keys::kStat3EffectIncreaseAmount,
      keys::kStat4EffectIncreaseAmount,
      keys::kSelectedHowlBuffIndex,
      keys::kSelectedGrowlBuffIndex,
      keys::kBuffEffectIncreaseAmount,
      keys::kBuffDurationIncreaseAmount,
      keys::kAvailableBuffPoints,
      keys::kWolfColor,
      keys::kWolfPitch,
      keys::kWolfTint,
      keys::kWolfGender,
      keys::kWolfAge,
      keys::kWolfExperience,
      keys::kWolfLevel,
      keys::kWolfPackIndex,
  };
  for (int i = 0; i < 6; ++i) {
    // The loop runs over pack indexes, but kWolfPackIndex belongs to roster positions. Both key
    // shapes join slot, kind and one number before the text, so AnimalKey(s, a, i) names the
    // roster entry of position i as well. With those gone, RestoreRoster falls back to the plain
    // order.
    for (std::string_view text : kAnimalKeys) prefs.DeleteKey(keys::AnimalKey(s, a, i, text));
    prefs.DeleteKey(keys::SlotKindIndexed(s, a, keys::kHasMate, i));
    prefs.DeleteKey(keys::SlotKindIndexed(s, a, keys::kTreatCount, i));
  }
  for (int slot = 0; slot < family::kFamilySlotCount; ++slot) {
    if (sim.family.HasMember(slot)) sim.quests.ResetGiverData(slot);
  }
  sim.RequestSceneReload();
}

// ---- restore ----

void SaveSlots::SetupPlayerAnimal() {
  // The roster comes first because it sets curPackIndex, which p copies below for the level and
  // experience keys.
  RestoreRoster();
  const platform::Preferences& prefs = sim.Prefs();
  const int s = savedGameIndex;
  const int a = curAnimalIndex;
  const int p = curPackIndex;

  // Level and experience.
  auto& xp = sim.experience;
  const std::string levelKey = keys::AnimalKey(s, a, p, keys::kWolfLevel);
  // Levels outside 1..100 cannot be reached in play; a damaged store must not break the thresholds.
  xp.curLevel = prefs.HasKey(levelKey) ? std::clamp(prefs.GetInt(levelKey), 1, 100) : 1;
  // Experience and counters only ever grow from 0.
  xp.curExperience = std::max(0, prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfExperience)));
  // Worked out from the level after it has been clamped, so a stored level of 500 uses the
  // threshold of level 100.
  xp.experienceToNextLevel = progression::Experience::ThresholdFor(xp.curLevel);

  // Meters.
  auto& vitals = sim.vitals;
  hud::VitalsBars* bars = vitals.bars.Get();
  // The bars are set to fixed starting values, half for hunger and thirst and full for energy;
  // nothing is read from the store for them here.
  if (bars) bars->ShowHunger(0.5f);
  sim.Invoke("StartLosingHunger", vitals.loseDelay);
  if (bars) {
    bars->ShowThirst(0.5f);
    bars->ShowEnergy(1.0f);
  }

  // Needs curLevel, from which it works out the age and the player's stats, so the level must be
  // restored before it.
  RestoreLooks();

  // Health.
  vitals.CalculateMaxHealth();
  // Health is not read from the store: the animal starts with full health, which is why the
  // maximum has to be calculated first.
  vitals.curHealth = vitals.maxHealth;
  sim.hud.UpdateStatsPanel();
  xp.CheckHighestWolfLevel();

  RestorePlace();

  // Treats and counters.
  auto& pack = sim.pack;
  for (int n = 0; n < 3; ++n) {
    // A negative count in the store reads as 0, here and for the two counters below.
    const int count = std::max(0, prefs.GetInt(keys::SlotKindIndexed(s, a, keys::kTreatCount, n)));
    pack.treatCounts[static_cast<size_t>(n)] = count;
    if (hud::TreatPanel* p = pack.panel.Get()) p->ShowCount(static_cast<size_t>(n), count);
  }
  pack.totalTreatsFed = std::max(0, prefs.GetInt(keys::SlotKind(s, a, keys::kTotalTreatsFed)));
  statsPounceCount = std::max(0, prefs.GetInt(keys::SlotKind(s, a, keys::kPounceCount)));

  sim.family.RestoreMembers();

  // Scatters carcasses around the player's position, so it has to follow RestorePlace.
  RestoreDenPrey();
  // The name is one SimManager registers in its method table. The rest of the start-up work runs
  // there a tenth of a second later.
  sim.Invoke("LateStartStuff", 0.1f);
}

void SaveSlots::RestoreRoster() {
  const platform::Preferences& prefs = sim.Prefs();
  const int s = savedGameIndex;
  const int a = curAnimalIndex;
  // The entry of position 0 stands for the whole roster: without it the other five are not looked
  // at and the plain order is used.
  if (prefs.HasKey(keys::Roster(s, a, 0, keys::kWolfPackIndex))) {
    for (int r = 0; r < 6; ++r) {
      const std::string key = keys::Roster(s, a, r, keys::kWolfPackIndex);
      if (!prefs.HasKey(key)) continue;
      // A pack index indexes the per-animal tables: one outside 0..5 keeps the position's value.
      const int stored = prefs.GetInt(key);
      if (stored >= 0 && stored < 6) packIndexOrganization[static_cast<size_t>(r)] = stored;
    }
  } else {
    packIndexOrganization = {0, 1, 2, 3, 4, 5};
  }
  // Position 0 is the controlled animal, so a stored 3 there makes pack index 3 the player, and
  // its level, looks and name are the ones used.
  curPackIndex = packIndexOrganization[0];
}

void SaveSlots::RestoreLooks() {
  const platform::Preferences& prefs = sim.Prefs();
  const int s = savedGameIndex;
  const int a = curAnimalIndex;
  const int p = curPackIndex;
  const int level = sim.experience.curLevel;
  // Each index is checked against the size of its own table: two genders, the colours the family
  // has for this kind, and three ages.
  playerGenderIndex = IndexOr(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfGender)), 2, 0);
  colorIndex = IndexOr(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfColor)), sim.family.ColorCount(a), 0);
  const int storedAge = IndexOr(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfAge)), 3, 0);
  int age = 0;
  // Pack index 0 has age 0 at any level. For the others the level decides first: level 4 gives 2,
  // level 14 gives 1, and from level 15 the stored age counts.
  if (p != 0) age = level < 5 ? 2 : level < 15 ? 1 : storedAge;
  player::PlayerController* player = sim.curPlayer.Get();
  // Gender and colour are already set by now, so they are right even when there is no player to
  // dress.
  if (!player) return;
  player->SetDog(a, age, playerGenderIndex, colorIndex, sim.family.TextureFor(a, colorIndex));
  player->SetTinting(ReadStoredColor(prefs, keys::AnimalKey(s, a, p, keys::kWolfTint)));
  player->SetStatsForLevel(level);
  // A pitch outside the range is pulled to its nearer end: a stored 0 becomes 0.8 and a stored 3
  // becomes 1.2.
  player->SetPitch(std::clamp(prefs.GetFloat(keys::AnimalKey(s, a, p, keys::kWolfPitch)), 0.8f, 1.2f));
}

// Puts the player at its current den if the store names one that the scene has, and at a spawn
// point otherwise. The den flags are set to match the choice.
void SaveSlots::RestorePlace() {
  const platform::Preferences& prefs = sim.Prefs();
  auto& dens = sim.dens;
  player::PlayerController* player = sim.curPlayer.Get();
  camera::ChaseCamera* camera = sim.chaseCamera.Get();
  const std::string denKey = keys::SlotKind(savedGameIndex, curAnimalIndex, keys::kCurrentDen);
  // A missing key must not read as 0, which is a valid den index; -1 fails the range check below.
  const int storedDen = prefs.HasKey(denKey) ? prefs.GetInt(denKey) : -1;
  // A den index outside the scene's dens reads as no den discovered.
  platform::GameObject* den =
      storedDen >= 0 && static_cast<size_t>(storedDen) < dens.denCenterTransforms.size()
          ? dens.denCenterTransforms[static_cast<size_t>(storedDen)].Get()
          : nullptr;
  // Moves the player and turns the camera to the point's yaw. Either may be missing, and the other
  // is still handled.
  auto placeAt = [&](const platform::GameObject& point) {
    if (player) player->transform.SetPosition(point.transform.Position());
    if (camera) camera->SetNewRotationY(YawOf(point));
  };
  if (den) {
    dens.denDiscovered = true;
    dens.curDenIndex = storedDen;
    placeAt(*den);
    if (hud::DenPanels* p = dens.panels.Get()) p->ShowDenActions();
    dens.isInDen = true;
    return;
  }
  dens.denDiscovered = false;
  // Kind 9 starts at a random water point, and at the common spawn point only if the scene lists
  // no water points. If the chosen reference is empty, the player stays where it is.
  if (curAnimalIndex == 9 && !waterSpawnPoints.empty()) {
    const int i = sim.scene.random.Range(0, static_cast<int>(waterSpawnPoints.size()) - 1);
    if (platform::GameObject* point = waterSpawnPoints[static_cast<size_t>(i)].Get()) placeAt(*point);
  } else if (platform::GameObject* point = playerSpawnPoint.Get()) {
    placeAt(*point);
  }
}

// Turns the stored prey count into at most three carcasses lying near the player. The count is
// used up in doing so: the key is deleted and denPreyCount zeroed even if fewer carcasses were
// available, so the next start does not lay them out again.
void SaveSlots::RestoreDenPrey() {
  platform::Preferences& prefs = sim.Prefs();
  const std::string key = keys::SlotKind(savedGameIndex, curAnimalIndex, keys::kDenPrey);
  const int n = std::clamp(prefs.GetInt(key), 0, 3);
  const player::PlayerController* player = sim.curPlayer.Get();
  // Without a player the carcasses are laid out around the world origin.
  const glm::vec3 playerPos = player ? player->transform.Position() : glm::vec3(0.0f);
  for (int k = 0; k < n; ++k) {
    platform::GameObject* carcass = sim.prey.FindAvailableCarcass();
    if (!carcass) break;
    carcass->transform.SetPosition(GroundPointNear(playerPos, 3.0f));
    carcass->transform.SetEulerAngles({0.0f, sim.scene.random.Range(0.0f, 360.0f), 0.0f});
    carcass->SetActive(true);
  }
  sim.dens.denPreyCount = 0;
  prefs.DeleteKey(key);
}

// For position (10, 0, 5) and 3 above, the ray starts at height 3 with x in 8..12 and z in 3..7.
// The two draws are independent, so the area is a square, and a corner lies about 2.8 units away.
// On a miss the answer is the exact position given, without the random offset.
glm::vec3 SaveSlots::GroundPointNear(const glm::vec3& position, float above) {
  auto& random = sim.scene.random;
  const float x = random.Range(position.x - 2.0f, position.x + 2.0f);
  const float z = random.Range(position.z - 2.0f, position.z + 2.0f);
  const glm::vec3 origin(x, position.y + above, z);
  glm::vec3 hit;
  if (sim.GroundRay(origin, 300.0f, newMask, hit)) return hit;
  return position;
}

// ---- names ----

void SaveSlots::RestoreNames() {
  const platform::Preferences& prefs = sim.Prefs();
  for (int r = 0; r < 6; ++r) {
    const int p = PackIndexAt(r);
    // Both the key and the table entry go by pack index, so a name follows its animal when the
    // roster order changes. An animal without a stored name keeps what the table already holds.
    const std::string key = keys::AnimalKey(savedGameIndex, curAnimalIndex, p, keys::kAnimalName);
    if (prefs.HasKey(key)) animalNames[static_cast<size_t>(p)] = prefs.GetString(key);
  }
}

void SaveSlots::UpdateNames() {
  hud::MenuPanels* menus = sim.hud.menus.Get();
  if (!menus) return;
  // The menu lines go by roster position, so each name is looked up through PackIndexAt.
  for (int r = 0; r < 6; ++r)
    menus->ShowName(static_cast<size_t>(r), animalNames[static_cast<size_t>(PackIndexAt(r))]);
  menus->ShowCustomizationName(GetPlayerName());
}

// Takes a roster position, and one outside 0..5 changes nothing. The name goes to the table, the
// menus and the store together, so a later RestoreNames reads back the same one.
void SaveSlots::SetNewName(const std::string& newName, int indexToSet) {
  if (indexToSet < 0 || indexToSet >= 6) return;
  const int p = PackIndexAt(indexToSet);
  animalNames[static_cast<size_t>(p)] = newName;
  UpdateNames();
  sim.Prefs().SetString(keys::AnimalKey(savedGameIndex, curAnimalIndex, p, keys::kAnimalName), newName);
  // The slot is named after pack index 0, wherever that animal stands. With an organization of {2,
  // 0, 1, 3, 4, 5}, renaming position 1 renames the slot, while renaming position 0 does not.
  if (p == 0) SetSaveName(newName);
}

void SaveSlots::SetRandomName(int indexToSet) {
  // With an empty list the upper bound below would be -1, and there would be no entry to pick.
  if (randomNameList.empty()) return;
  const int i = sim.scene.random.Range(0, static_cast<int>(randomNameList.size()) - 1);
  SetNewName(randomNameList[static_cast<size_t>(i)], indexToSet);
}

// Names position 0, so the slot, kind and roster must be restored before this is called.
void SaveSlots::RenameUncustomisedAnimal() {
  if (sim.Prefs().GetInt(keys::SlotKind(savedGameIndex, curAnimalIndex, keys::kCustomizedWolf)) == 0)
    SetRandomName(0);
}

void SaveSlots::EditPlayerName() {
  if (hud::MenuPanels* menus = sim.hud.menus.Get()) menus->ShowKeyboard(GetPlayerName());
}

std::string SaveSlots::GetAnimalName(int indexToGet) const {
  if (indexToGet < 0 || indexToGet >= 6) return {};
  return animalNames[static_cast<size_t>(PackIndexAt(indexToGet))];
}

std::string SaveSlots::GetPlayerName() const {
  return curPackIndex >= 0 && curPackIndex < 6 ? animalNames[static_cast<size_t>(curPackIndex)]
                                               : std::string();
}

// Ties names in the scene data to the fields, so a string changed here must change in the data
// too.
void SaveSlots::Describe(platform::FieldList<SaveSlots>& f) {
  f.Add("randomNameList", &SaveSlots::randomNameList);
  f.Add("playerSpawnPoint", &SaveSlots::playerSpawnPoint);
  f.Add("waterSpawnPoints", &SaveSlots::waterSpawnPoints);
  f.Add("newMask", &SaveSlots::newMask).LayerMask();
}

// These strings are what callers look the methods up by. LoadSave needs a slot number, so each
// slot has a name of its own, counted from 1 while the slots count from 0.
void SaveSlots::AddMethods(ModuleMethods<SaveSlots>& m) {
  m.Add("LoadSave1", [](SaveSlots& s) { s.LoadSave(0); });
  m.Add("LoadSave2", [](SaveSlots& s) { s.LoadSave(1); });
  m.Add("LoadSave3", [](SaveSlots& s) { s.LoadSave(2); });
  m.Add("LoadSave4", [](SaveSlots& s) { s.LoadSave(3); });
  m.Add("LoadSave5", [](SaveSlots& s) { s.LoadSave(4); });
  m.Add("UpdateSavedGameNames", &SaveSlots::UpdateSavedGameNames);
  m.Add("PromptForReset", &SaveSlots::PromptForReset);
  m.Add("CancelReset", &SaveSlots::CancelReset);
  m.Add("ResetData", &SaveSlots::ResetData);
  m.Add("EditPlayerName", &SaveSlots::EditPlayerName);
}

}  // namespace tw::core
