/*
 * Follows who is being fought and who was tapped, and turns both into orders for the family, the
 * player and the animals nearby. A hit sets curTarget, then either sends the pack or offers a
 * bond, and last stirs up the animals around the player. A tap sets touchTarget for a few seconds,
 * during which the panel's buttons act on it; once it is cleared they do nothing. A pounce runs
 * from ShowPounceTargets through counted taps to PounceFinished, which passes the share of marks
 * hit to the player. Delayed steps are started by name through the manager, so they depend on the
 * names registered at the end.
 */
#include "wildlife/targeting.h"

#include <cmath>
#include <utility>

#include "audio/audio_manager.h"
#include "audio/game_audio.h"
#include "core/saturating_sum.h"
#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/family.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "hud/touch_action_panels.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preferences.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_follow_target.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/smooth_follow_horizontal.h"

namespace tw::wildlife {
namespace {

// The reach tests are strict: an animal exactly 15 units away stays calm, and one at 14.9 may
// react.
constexpr float kKinReactDistance = 15.0f;
constexpr float kRoarReactDistance = 20.0f;
constexpr float kClosestEnemyRange = 200.0f;
constexpr float kTouchActionsTime = 3.0f;
constexpr float kSurroundRadius = 15.0f;
// The time limit for tapping the marks. The shorter delay below replaces it once every mark has
// been hit.
constexpr float kPounceTime = 0.075f;
constexpr float kPounceAllHitDelay = 0.002f;

// Perfect pounces counted before this one, and the achievement the next one completes.
struct PounceMilestone {
  // Compared with the count as it was before the increment, so 24 stands for the 25th perfect
  // pounce.
  int countBefore;
  int achievement;
};
constexpr PounceMilestone kPounceMilestones[] = {{0, 20}, {24, 21}, {49, 22}, {99, 23}, {249, 24}};

}  // namespace

void Targeting::Describe(platform::FieldList<Targeting>& f) {
  f.Add("panels", &Targeting::panels);
  f.Add("surroundHolder", &Targeting::surroundHolder);
  f.Add("surroundSpotTransforms", &Targeting::surroundSpotTransforms);
}

// ---- the current target ----

void Targeting::UpdateTargetEnemy(platform::GameObject* newTarget, const std::string& /*targetName*/,
                                  float targetHealth, bool isBoss) {
  // The name and health also reach the animal's own health panel; here they decide the family's part.
  if (!newTarget) return;
  // Set before anything else, because the bond offer and the reaction pass below both read
  // curTarget.
  curTarget = *newTarget;
  // Striking the tapped animal closes its floating actions at once instead of waiting for their
  // timer.
  if (newTarget == touchTarget.Get()) HideTouchActions();
  const auto* controller = newTarget->GetComponent<EnemyBehaviorController>();
  const bool ownKind = controller && controller->enemyIndex == sim.saves.curAnimalIndex;
  const bool forest =
      !controller || controller->myEnemyType == EnemyBehaviorController::EnemyType::forestAnimal;
  // An animal without a controller is not of the player's kind, so it lands here too. The health
  // test is strict: an own-kind, non-forest, non-boss animal at 0.51 is attacked, while at 0.5 it
  // goes to the bond branch.
  if (isBoss || targetHealth > 0.5f || !ownKind || forest) {
    sim.pack.PackAttack(newTarget, false);
    sim.family.HideBondPanel();
  } else {
    // A weakened animal of the player's own kind may join the family.
    sim.experience.CheckHighestWolfLevel();
    // A slot is free when the highest level reaches its unlock level and it holds neither an
    // animal nor an egg. One such slot is enough.
    bool freeSlot = false;
    for (size_t s = 0; s < sim.family.members.size(); ++s) {
      freeSlot = freeSlot || (sim.experience.highestWolfLevel >= sim.family.members[s].mateunlockLevel &&
                              !sim.family.members[s].mateAnimal && !sim.family.members[s].eggObject);
    }
    // A killing hit arrives with health 0 and makes no offer.
    if (freeSlot && targetHealth > 0.0f) {
      sim.family.curBondTarget = curTarget;
      sim.family.ShowBondPanel();
    }
  }
  sim.buffs.ActivateHowlBuff();
  ReactNearbyEnemies(curTarget.Get());
}

// Leaves touchTarget alone, so actions already floating over an animal stay until their own timer
// runs out.
void Targeting::LoseTarget() {
  curTarget.Reset();
  sim.pack.StopPackAttack();
}

// ---- stirring up the animals around ----

void Targeting::ReactNearbyEnemies(platform::GameObject* newTarget) {
  const player::PlayerController* player = sim.curPlayer.Get();
  if (!player) return;
  // With no target, or one without a controller, nobody counts as kin and only the evasive animals
  // react.
  const auto* targetController = newTarget ? newTarget->GetComponent<EnemyBehaviorController>() : nullptr;
  const glm::vec3 at = player->transform.Position();
  // A reaction may change the list (a fleeing group, a fight's end); go over the animals as they were.
  // The copy reuses the last one's room; a reaction that stirs the animals again gets its own.
  ObjectList animals = std::move(reactingAnimals_);
  animals.assign(sim.pools.allEnemiesList.begin(), sim.pools.allEnemiesList.end());
  for (const ObjectRef& ref : animals) {
    platform::GameObject* animal = ref.Get();
    // Distance is measured from where the player stood when the pass began, not from the target.
    if (!animal || glm::distance(animal->transform.Position(), at) >= kKinReactDistance) continue;
    auto* controller = animal->GetComponent<EnemyBehaviorController>();
    if (!controller) continue;
    // The target shares its own index, so it reacts as well if it is listed and in range.
    const bool kin = targetController && controller->enemyIndex == targetController->enemyIndex;
    if (kin || controller->myBehavior == EnemyBehaviorController::BehaveType::Evasive) controller->React();
  }
  // Clearing keeps the capacity, and moving the list back hands that room to the next call.
  animals.clear();
  reactingAnimals_ = std::move(animals);
}

void Targeting::MakeAllEnemiesReact() {
  if (!sim.pools.spawningComplete) return;
  sim.StartRoutine("ReactByDistance", ReactByDistance());
}

platform::Routine Targeting::ReactByDistance() {
  const player::PlayerController* player = sim.curPlayer.Get();
  if (!player) co_return;
  const glm::vec3 at = player->transform.Position();
  // A local copy, since reactions may change the pool's list during the loop.
  const ObjectList animals = sim.pools.allEnemiesList;
  for (const ObjectRef& ref : animals) {
    platform::GameObject* animal = ref.Get();
    if (!animal || animal->CompareTag("Fish")) continue;
    if (glm::distance(animal->transform.Position(), at) >= kRoarReactDistance) continue;
    if (auto* controller = animal->GetComponent<EnemyBehaviorController>()) controller->React();
  }
}

platform::GameObject* Targeting::GetClosestEnemy(const platform::GameObject* startObject) const {
  if (!startObject) return nullptr;
  const glm::vec3 from = startObject->transform.Position();
  platform::GameObject* closest = nullptr;
  // Starting at the range limit makes one test do both jobs: anything at 200 units or more never
  // wins, and of two equally near animals the first listed stays.
  float best = kClosestEnemyRange;
  for (const ObjectRef& ref : sim.pools.allEnemiesList) {
    platform::GameObject* animal = ref.Get();
    if (!animal || !animal->CompareTag("Enemy")) continue;
    const float d = glm::distance(animal->transform.Position(), from);
    if (d < best) {
      best = d;
      closest = animal;
    }
  }
  return closest;
}

// ---- touch actions ----

bool Targeting::FamilyReady() const {
  for (size_t s = 0; s < sim.family.members.size(); ++s) {
    if (sim.family.members[s].mateAnimal && sim.family.members[s].mateIsFollowing &&
        sim.family.members[s].mateAliveStatus && sim.family.members[s].mateCurrentLevel > 4) {
      return true;
    }
  }
  return false;
}

void Targeting::SetCarryButtons(const platform::GameObject* carrier) {
  const player::PlayerController* player = sim.curPlayer.Get();
  // Whatever the player holds needs no family command.
  const bool carriedByPlayer = carrier && player && carrier == &player->gameObject;
  // No carrier gives false and false, a family member carrying gives true and false, the player
  // carrying gives true and true.
  if (hud::TouchActionPanels* p = panels.Get()) p->ShowCarryActions(carrier != nullptr, carriedByPlayer);
}

void Targeting::ShowTouchActions(platform::Transform& target) {
  if (sim.family.isBonding) return;
  hud::TouchActionPanels* p = panels.Get();
  // The pounce overlay has priority: taps during it open no actions.
  if (p && p->PounceShown()) return;
  platform::GameObject& animal = target.gameObject;
  platform::GameObject* anchor = nullptr;
  if (animal.CompareTag("Enemy")) {
    const auto* fight = animal.GetComponent<EnemyAggressiveScript>();
    if (!fight || fight->isBoss) return;
    const bool familyReady = FamilyReady();
    if (!fight->dead) {
      if (p) p->ShowFightActions(familyReady);
    } else if (fight->maxEatLevel < 3 && familyReady) {
      // A dead animal offers only carrying, and only while its maxEatLevel is below 3 and a family
      // member is fit to do it.
      const auto* controller = animal.GetComponent<EnemyBehaviorController>();
      SetCarryButtons(controller ? controller->myCarrier.Get() : nullptr);
    } else {
      return;
    }
    anchor = fight->GetDamageTextTransform();
  } else if (animal.CompareTag("Puppy")) {
    const auto* pup = animal.GetComponent<family::MateBehaviorController>();
    SetCarryButtons(pup ? pup->myCarrier.Get() : nullptr);
    anchor = pup ? pup->panelFollowTarget.Get() : nullptr;
  } else {
    return;
  }
  if (p) p->Follow(anchor);
  // Reached only after every refusal above, so a tap that is turned down leaves the earlier target
  // and its timer as they were.
  touchTarget = animal;
  // Restarts the countdown. Without the cancel, a second tap 2 seconds after the first would lose
  // its actions after 1 second instead of 3.
  sim.CancelInvoke("HideTouchActions");
  sim.Invoke("HideTouchActions", kTouchActionsTime);
}

void Targeting::HideTouchActions() {
  if (hud::TouchActionPanels* p = panels.Get()) p->HideTouchActions();
  touchTarget.Reset();
}

void Targeting::LockOnToTarget() {
  // A button pressed after the actions timed out has no animal to lock on to.
  platform::GameObject* target = touchTarget.Get();
  player::PlayerController* player = sim.curPlayer.Get();
  if (!target || !player) return;
  player->LockOnToEnemy(*target);
}

void Targeting::AttackTouchTarget() {
  // Read before hiding, because HideTouchActions clears touchTarget.
  platform::GameObject* target = touchTarget.Get();
  HideTouchActions();
  if (target) sim.pack.PackAttack(target, true);
  touchTarget.Reset();
}

void Targeting::SurroundTouchTarget() {
  // A button pressed after the actions timed out has no animal to surround.
  platform::GameObject* target = touchTarget.Get();
  if (!target) return;
  const glm::vec3 at = target->transform.Position();
  if (platform::GameObject* holder = surroundHolder.Get()) {
    // SmoothFollowHorizontal keeps its object's own height, so this placement is what brings the
    // holder to the target's level.
    holder->transform.SetPosition(at);
    holder->SetActive(true);
    if (auto* follow = holder->GetComponent<SmoothFollowHorizontal>()) follow->target = *target;
  }
  // Packed without gaps: a member's place on the ring comes from its index here, not from its
  // family slot.
  std::vector<family::MateBehaviorController*> members;
  for (size_t s = 0; s < sim.family.members.size(); ++s) {
    platform::GameObject* member = sim.family.members[s].mateAnimal.Get();
    if (!member || !sim.family.members[s].mateIsFollowing || sim.family.members[s].mateCurrentLevel <= 4)
      continue;
    if (auto* controller = member->GetComponent<family::MateBehaviorController>())
      members.push_back(controller);
  }
  const int n = static_cast<int>(members.size());
  if (n == 0) return;
  // Relative to the player's heading, two members take 90 and 270 degrees, the target's flanks. A
  // single one takes 180, the side a player facing the target stands on.
  const float offset = n == 2 ? 90.0f : 180.0f;
  const player::PlayerController* player = sim.curPlayer.Get();
  const float yaw = player ? player->transform.EulerAngles().y : 0.0f;
  platform::PhysicsWorld* physics = sim.scene.GetSystem<platform::PhysicsWorld>();
  const auto mask = static_cast<platform::LayerMask>(sim.saves.newMask);
  const size_t spots = std::min(surroundSpotTransforms.size(), members.size());
  for (size_t i = 0; i < spots; ++i) {
    platform::GameObject* spot = surroundSpotTransforms[i].Get();
    if (!spot) continue;
    // Three members with yaw 0 get 180, 300 and 420 degrees, the last being the same as 60. Sine
    // goes to x and cosine to z because yaw is measured from +z toward +x.
    const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i) + offset + yaw;
    const float radians = glm::radians(angle);
    glm::vec3 p(at.x + kSurroundRadius * std::sin(radians), at.y, at.z + kSurroundRadius * std::cos(radians));
    platform::RaycastHit hit;
    // The ray starts 50 units above the target and reaches 250 below it. If it first meets
    // something not tagged Ground or Wall, or nothing, the spot keeps the target's height.
    if (physics &&
        physics->Raycast(glm::vec3(p.x, at.y + 50.0f, p.z), glm::vec3(0, -1, 0), hit, 300.0f, mask) &&
        hit.collider &&
        (hit.collider->gameObject.CompareTag("Ground") || hit.collider->gameObject.CompareTag("Wall"))) {
      p.y = hit.point.y;
    }
    spot->transform.SetPosition(p);
  }
  // Each member runs along the ring as far as its own spot.
  for (size_t k = 0; k < members.size(); ++k) {
    ObjectList path;
    // With three members and three spots the paths are 1, then 1-2, then 1-2-3. With only two
    // spots the third member shares the path 1-2.
    for (size_t j = 0; j <= k && j < spots; ++j) path.push_back(surroundSpotTransforms[j]);
    members[k]->SurroundAnimal(path, target);
  }
}

// ---- the pounce ----

void Targeting::ShowPounceTargets(const ObjectList& myPounceSpots) {
  pounceAmount = 0;
  pounceMaxAmount = static_cast<int>(myPounceSpots.size());
  if (hud::TouchActionPanels* p = panels.Get()) p->ShowPounce(myPounceSpots);
  if (audio::AudioManager* a = sim.audio.myAudioManager.Get()) a->SlowTime();
  // Guarantees an end even if no mark is tapped, which matters because PounceFinished also
  // restores normal time.
  sim.Invoke("PounceFinished", kPounceTime);
  HideTouchActions();
}

void Targeting::HitPounceTarget(int index) {
  // A hidden mark (already hit, or the pounce is over) takes no more taps.
  hud::TouchActionPanels* p = panels.Get();
  if (!p || !p->HitMark(index, sim.scene.random, sim.prey.IsBloodOn())) return;
  ++pounceAmount;
  if (pounceAmount == pounceMaxAmount) {
    // Drops the time limit first, so that PounceFinished runs once for this pounce and not twice.
    sim.CancelInvoke("PounceFinished");
    sim.Invoke("PounceFinished", kPounceAllHitDelay);
  }
}

void Targeting::PounceFinished() {
  if (hud::TouchActionPanels* p = panels.Get()) p->HidePounce();
  // A pounce without marks is a miss, not a division by zero.
  const float completion =
      pounceMaxAmount > 0 ? static_cast<float>(pounceAmount) / static_cast<float>(pounceMaxAmount) : 0.0f;
  if (player::PlayerController* player = sim.curPlayer.Get()) player->PounceFinished(completion);
  // With five marks, four hits give 0.8 and fall short; all five give 1.0.
  if (completion > 0.95f) PerfectPounce();
  if (audio::AudioManager* a = sim.audio.myAudioManager.Get()) a->NormalTime();
}

void Targeting::PerfectPounce() {
  // A reference into the save data, so the increment below updates the stored statistic directly.
  int& count = sim.saves.statsPounceCount;
  const int before = count;
  count = core::SaturatingSum(count, 1);
  for (const PounceMilestone& m : kPounceMilestones) {
    // Testing the old value means a count that has stopped at its ceiling triggers no milestone
    // again.
    if (before == m.countBefore) sim.achievements.CheckAchievement(m.achievement);
  }
  // The key combines save slot and animal, so each animal in each saved game has its own count.
  sim.Prefs().SetInt(
      core::keys::SlotKind(sim.saves.savedGameIndex, sim.saves.curAnimalIndex, core::keys::kPounceCount),
      count);
  sim.hud.MakeAnnouncement("Perfect Attack!");
}

// These strings must match those passed to Invoke, CancelInvoke and StartRoutine above; renaming
// one side alone breaks the link.
void Targeting::AddMethods(core::ModuleMethods<Targeting>& m) {
  m.Add("LoseTarget", &Targeting::LoseTarget);
  m.Add("HideTouchActions", &Targeting::HideTouchActions);
  m.Add("LockOnToTarget", &Targeting::LockOnToTarget);
  m.Add("AttackTouchTarget", &Targeting::AttackTouchTarget);
  m.Add("SurroundTouchTarget", &Targeting::SurroundTouchTarget);
  // The registered names count marks from 1, while HitPounceTarget takes an index from 0.
  m.Add("HitPounceTarget1", [](Targeting& t) { t.HitPounceTarget(0); });
  m.Add("HitPounceTarget2", [](Targeting& t) { t.HitPounceTarget(1); });
  m.Add("HitPounceTarget3", [](Targeting& t) { t.HitPounceTarget(2); });
  m.Add("HitPounceTarget4", [](Targeting& t) { t.HitPounceTarget(3); });
  m.Add("HitPounceTarget5", [](Targeting& t) { t.HitPounceTarget(4); });
  m.Add("PounceFinished", &Targeting::PounceFinished);
  m.Add("PerfectPounce", &Targeting::PerfectPounce);
  m.Add("MakeAllEnemiesReact", &Targeting::MakeAllEnemiesReact);
  m.AddRoutine("ReactByDistance", [](Targeting& t) { return t.ReactByDistance(); });
}

}  // namespace tw::wildlife
