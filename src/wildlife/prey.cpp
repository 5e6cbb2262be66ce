/*
 * Hands out prey objects for spawners to place, and settles what a kill or a meal is worth.
 * Sources sit in lists where an inactive object counts as free, so switching one off is what gives
 * it back, while claims_ remembers which spawner placed it. Kills and finished meals raise an
 * event and then pass hunger, experience, kill counts and quest reports on to the manager's other
 * modules. Short meals start the hunger gain and leave a delayed call on the manager to stop it.
 * Each particle effect is one system that is moved to the spot and played again.
 */
#include "wildlife/prey.h"

#include <algorithm>
#include <utility>

#include "audio/game_audio.h"
#include "core/saturating_sum.h"
#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family.h"
#include "family/pack.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "quests/quest_giver.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/fish_script.h"
#include "wildlife/krill_script.h"
#include "wildlife/pools.h"
#include "wildlife/targeting.h"

namespace tw::wildlife {

// The run-time state, claims_ and schoolFish_, is not listed here.
void Prey::Describe(platform::FieldList<Prey>& f) {
  f.Add("carcassPrefab", &Prey::carcassPrefab);
  f.Add("carcassObjects", &Prey::carcassObjects);
  f.Add("krillCloudPrefab", &Prey::krillCloudPrefab);
  f.Add("krillCloudObjects", &Prey::krillCloudObjects);
  f.Add("fishSchoolPrefabs", &Prey::fishSchoolPrefabs);
  f.Add("fishSchoolObject", &Prey::fishSchoolObject);
  f.Add("fishEastExplosion", &Prey::fishEastExplosion);
  f.Add("enemyDeathParticleSystem", &Prey::enemyDeathParticleSystem);
  f.Add("enemyBloodParticleSystem", &Prey::enemyBloodParticleSystem);
  f.Add("underwaterBloodParticleSystem", &Prey::underwaterBloodParticleSystem);
  f.Add("enemyStunParticleSystem", &Prey::enemyStunParticleSystem);
  f.Add("isBloodOn", &Prey::isBloodOn);
}

// ---- reusable prey sources ----

platform::GameObject* Prey::FirstFree(ObjectList& list, const std::string& prefab) {
  // Dead references go first, because the loop below calls ActiveSelf on each entry without a null
  // check.
  std::erase_if(list, [](const auto& r) { return !r; });
  for (auto& r : list) {
    // Nothing reserves the object: until the caller activates it, a second call hands out the same
    // one.
    if (platform::GameObject* o = r.Get(); !o->ActiveSelf()) return o;
  }
  // Made inactive so the caller places it before it wakes.
  platform::GameObject* made = sim.InstantiateTemplate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  // A failed build leaves the list as it was, and callers must expect null.
  if (!made) return nullptr;
  made->SetActive(false);
  list.push_back(*made);
  return made;
}

platform::GameObject* Prey::FindAvailableCarcass(ObjectList& carcasses) {
  return FirstFree(carcasses, carcassPrefab);
}

platform::GameObject* Prey::FindAvailableKrillCloud(ObjectList& krillObjects) {
  return FirstFree(krillObjects, krillCloudPrefab);
}

platform::GameObject* Prey::FindAvailableFishSchool(ObjectList& elementObjects, int fishSchoolType) {
  // The type matters only when a new school is built. A free school of another kind is reused as
  // it is, so with three prefabs a request for type 2 may get a school built as type 0.
  const bool known = fishSchoolType >= 0 && static_cast<size_t>(fishSchoolType) < fishSchoolPrefabs.size();
  return FirstFree(elementObjects,
                   known ? fishSchoolPrefabs[static_cast<size_t>(fishSchoolType)] : std::string());
}

platform::GameObject* Prey::GetKrillCloud() {
  platform::GameObject* cloud = FindAvailableKrillCloud(krillCloudObjects);
  // An eaten-up cloud would otherwise come back empty, with its volume off.
  if (auto* krill = cloud ? cloud->GetComponent<KrillScript>() : nullptr) krill->ResetCloud();
  return cloud;
}

platform::GameObject* Prey::GetFishSchool() {
  const int kinds = static_cast<int>(fishSchoolPrefabs.size());
  // The upper bound is the last valid index, 2 for three prefabs. With no prefabs the kind is 0,
  // which FindAvailableFishSchool then treats as out of range, though a free school can still be
  // reused.
  const int kind = kinds > 0 ? sim.scene.random.Range(0, kinds - 1) : 0;
  platform::GameObject* school = FindAvailableFishSchool(fishSchoolObject, kind);
  if (!school) return nullptr;
  // Fish swallowed last time come back home with the school.
  std::vector<FishScript*> fish = std::move(schoolFish_);  // a school fetched meanwhile takes its own
  fish.clear();
  school->GetComponentsInChildren(fish, true);
  for (FishScript* f : fish) {
    f->ResetState();
    f->gameObject.SetActive(true);
  }
  // These are plain pointers that would dangle once a school is destroyed, so they are dropped
  // before the list goes back and only its capacity is kept.
  fish.clear();
  schoolFish_ = std::move(fish);
  return school;
}

void Prey::Claim(platform::GameObject& source, const platform::Component* spawner) {
  // The old record goes before a new one is added, so a source has one record at most and the
  // latest claim wins. A null spawner therefore just releases the source.
  std::erase_if(claims_, [&source](const ClaimRecord& c) { return !c.source || c.source.Get() == &source; });
  // The cast is needed only to fill the Ref; IsClaimedBy does no more than compare the pointer.
  if (spawner) claims_.push_back({source, const_cast<platform::Component*>(spawner)});
}

bool Prey::IsClaimedBy(const platform::GameObject& source, const platform::Component* spawner) const {
  return std::any_of(claims_.begin(), claims_.end(), [&](const ClaimRecord& c) {
    return c.source.Get() == &source && c.spawner.Get() == spawner;
  });
}

// ---- kills and meals ----

void Prey::CountKill() {
  platform::Preferences& prefs = sim.Prefs();
  // The key holds both the save slot and the animal being played, so each pair keeps its own
  // count.
  const std::string key =
      core::keys::SlotKind(sim.saves.savedGameIndex, sim.saves.curAnimalIndex, core::keys::kAnimalsKilled);
  // A negative stored count is taken as 0, so -3 becomes 1. A plain + 1 would overflow at the
  // largest int.
  const int killed = core::SaturatingSum(std::max(0, prefs.GetInt(key)), 1);
  prefs.SetInt(key, killed);
  sim.achievements.CheckAnimalKilledAchievement(killed);
}

void Prey::ReportToQuestGivers(int enemyIndex, const std::string& enemyType) {
  quests::ForEachQuestGiver(sim.family.members, [&](quests::QuestGiver& giver) {
    giver.CheckForEnemyMatch(enemyIndex, enemyType);
  });
}

// The animal leaves allEnemiesList but is not pooled here; EatEnemy does that when removeEnemy is
// set. A null enemyObject only clears dead references from the list.
void Prey::KilledEnemy(int experienceToGain, platform::GameObject* enemyObject, const std::string& enemyName,
                       int enemyIndex, const std::string& enemyType) {
  core::SimEvents::Raise(sim.events.killed, enemyName);
  sim.experience.GainExperience(experienceToGain, "");
  std::erase_if(sim.pools.allEnemiesList,
                [enemyObject](const auto& r) { return !r || r.Get() == enemyObject; });
  sim.pack.GainTreat(sim.scene.random.Range(0, static_cast<int>(sim.pack.treatCounts.size()) - 1));
  sim.pack.StopPackAttack();
  if (player::PlayerController* player = sim.curPlayer.Get()) player->UnlockFromEnemy(enemyObject, false);
  // A dead animal is nobody's mate and takes no commands.
  if (enemyIndex == sim.saves.curAnimalIndex) sim.family.HideBondPanel();
  sim.targeting.HideTouchActions();
  CountKill();
  ReportToQuestGivers(enemyIndex, enemyType);
}

void Prey::EatEnemy(platform::GameObject* enemyObject, bool removeEnemy) {
  const auto* fight = enemyObject ? enemyObject->GetComponent<EnemyAggressiveScript>() : nullptr;
  core::SimEvents::Raise(sim.events.ate, fight ? fight->enemyName : std::string("carcass"));
  if (removeEnemy && enemyObject) {
    // Read before ReturnDinosaur parks the animal, so that the splash plays where it lay.
    const glm::vec3 lay = enemyObject->transform.Position();
    sim.pools.ReturnDinosaur(enemyObject);
    PlayWaterExplosion(lay);
  }
  sim.vitals.GainHunger();
  sim.experience.GainExperience(150, "");
  // Ends the gain that GainHunger began. The delay sets how long the meal feeds: 1.5 seconds here,
  // 1.0 for a snack animal, 0.5 for fish, grass and crops.
  sim.Invoke("StopGainingHunger", 1.5f);
  sim.buffs.ActivateHowlBuff();
}

// Unlike EatEnemy, this counts the kill and tells the quest givers itself.
void Prey::EatFish(const glm::vec3& fishPos) {
  core::SimEvents::Raise(sim.events.ate, std::string("fish"));
  sim.vitals.GainHunger();
  sim.experience.GainExperience(50, "");
  sim.Invoke("StopGainingHunger", 0.5f);
  if (isBloodOn) PlayDeathParticleEffect(fishPos);
  PlayWaterExplosion(fishPos);
  CountKill();
  sim.buffs.ActivateHowlBuff();
  ReportToQuestGivers(0, "SnackFish");
}

void Prey::EatSnackAnimal(const std::string& enemyName) {
  core::SimEvents::Raise(sim.events.ate, enemyName);
  sim.vitals.GainHunger();
  sim.experience.GainExperience(150, "");
  sim.Invoke("StopGainingHunger", 1.0f);
  CountKill();
  sim.buffs.ActivateHowlBuff();
}

// Krill has no timer: the gain lasts until this is called with false or KrillFinished runs, and
// both also put the modifier back to 1.0.
void Prey::EatingKrill(bool isEatingKrill) {
  sim.vitals.gainHunger = isEatingKrill;
  sim.vitals.krillModifier = isEatingKrill ? 0.4f : 1.0f;
  sim.buffs.ActivateHowlBuff();
}

void Prey::KrillFinished() {
  core::SimEvents::Raise(sim.events.ate, std::string("krill cloud"));
  sim.experience.GainExperience(150, " All Krill Eaten!");
  sim.vitals.StopGainingHunger();
  sim.vitals.krillModifier = 1.0f;
}

void Prey::EatGrass() {
  core::SimEvents::Raise(sim.events.ate, std::string("grass"));
  sim.vitals.GainHunger();
  const float level = static_cast<float>(sim.curPlayer ? sim.curPlayer->Looks().curLevel : 1);
  // One percent more for each level above the first: level 1 gives 100 and level 51 gives 150. The
  // cast drops any fraction, and without a player level 1 is assumed.
  sim.experience.GainExperience(static_cast<int>(((level - 1.0f) / 100.0f + 1.0f) * 100.0f), "");
  sim.Invoke("StopGainingHunger", 0.5f);
}

void Prey::EatCrop() {
  core::SimEvents::Raise(sim.events.ate, std::string("crop"));
  sim.vitals.GainHunger();
  sim.experience.GainExperience(100, "");
  sim.Invoke("StopGainingHunger", 0.5f);
}

void Prey::ScareCritter() { sim.experience.GainExperience(100, ""); }

// ---- effects ----

void Prey::PlayAt(platform::ParticleSystem* system, const glm::vec3& position) {
  if (!system) return;
  system->transform.SetPosition(position);
  system->Play(true);
}

platform::ParticleSystem* Prey::Effect(platform::Ref<platform::ParticleSystem>& slot, const char* name) {
  // The new system is stored in the caller's slot, so a later call finds it there. A system set by
  // scene data is used with its own settings.
  if (!slot) {
    auto& system = sim.scene.CreateObject(name).AddComponent<platform::ParticleSystem>();
    // Kept from starting by itself, since PlayAt has yet to move it into place.
    system.playOnAwake = false;
    system.loop = false;
    system.duration = 1.0f;
    slot = system;
  }
  return slot.Get();
}

void Prey::PlayWaterExplosion(const glm::vec3& fishPos) {
  PlayAt(Effect(fishEastExplosion, "FishEatSplash"), fishPos);
}

void Prey::PlayDeathParticleEffect(const glm::vec3& positionToPlay) {
  // Height 0 divides water from air: a y of -0.5 picks the underwater system, 0 itself the other.
  // PlayBloodParticleEffect shares the underwater slot, so whichever runs first builds it.
  PlayAt(positionToPlay.y < 0.0f ? Effect(underwaterBloodParticleSystem, "UnderwaterBlood")
                                 : Effect(enemyDeathParticleSystem, "EnemyDeath"),
         positionToPlay);
}

void Prey::PlayBloodParticleEffect(const glm::vec3& positionToPlay) {
  PlayAt(positionToPlay.y < 0.0f ? Effect(underwaterBloodParticleSystem, "UnderwaterBlood")
                                 : Effect(enemyBloodParticleSystem, "EnemyBlood"),
         positionToPlay);
}

void Prey::PlayStunnedParticleEffect(const glm::vec3& positionToPlay) {
  PlayAt(Effect(enemyStunParticleSystem, "EnemyStun"), positionToPlay);
}

void Prey::PlayStunnedEffect(platform::GameObject* at) {
  if (at) PlayStunnedParticleEffect(at->transform.Position());
}

// Plays whatever isBloodOn says; EatFish tests that flag before its own effect.
void Prey::PlayBloodEffect(platform::GameObject* at) {
  if (at) PlayBloodParticleEffect(at->transform.Position());
}

void Prey::StartBattleMusic(int enemyIndex) { sim.audio.StartBattleMusic(enemyIndex); }

void Prey::EndBattleMusic() { sim.audio.EndBattleMusic(); }

}  // namespace tw::wildlife
