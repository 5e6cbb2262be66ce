/*
 * Turns trigger contacts into offers and actions, with the tag on the detector's own object
 * choosing the branch and the tag on the touched object choosing the response. Bites and fish are
 * acted on at the touch itself, while food, quest items and family members get an on-screen action
 * that the matching exit takes back. The eat detector also remembers the bodies in its reach
 * between events, and the fixed step rescans them to offer those that have become eatable since
 * they came in.
 */
#include "player/player_attack_detect_script.h"

#include <algorithm>

#include "core/sim_manager.h"
#include "family/family_panels.h"
#include "family/mate_behavior_controller.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "player/player_controller.h"
#include "quests/quests.h"
#include "wildlife/enemy_aggressive_script.h"

namespace tw::player {
namespace {

// The animal a collider belongs to: the object carrying its fight behaviour.
platform::GameObject* AnimalOf(platform::GameObject& o) {
  // The touched collider may sit on a child of the animal, so the search climbs the hierarchy. An
  // object with no fight behaviour above it gives null, and callers skip it.
  auto* fight = o.GetComponentInParent<wildlife::EnemyAggressiveScript>();
  return fight ? &fight->gameObject : nullptr;
}

// Three things must hold: the animal is dead, it is no boss, and its eatenLevel is still above 0.
bool Eatable(const platform::GameObject& animal) {
  const auto* f = animal.GetComponent<wildlife::EnemyAggressiveScript>();
  return f && f->dead && !f->isBoss && f->eatenLevel > 0;
}

}  // namespace

void PlayerAttackDetectScript::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& o = other.gameObject;
  PlayerController* p = playerScript.Get();
  core::SimManager* sim = core::SimManager::instance;
  // Player and manager are checked inside the branches, not up front, because the family member's
  // mouth needs neither.
  if (gameObject.CompareTag("BiteDetector")) {
    if (!p) return;
    if (o.CompareTag("Enemy")) {
      if (platform::GameObject* animal = AnimalOf(o)) p->BiteEnemy(*animal);
    } else if (o.CompareTag("Puppy")) {
      p->CarryBaby(o);
    } else if (o.CompareTag("Fish")) {
      p->EatFish(o);
    }
  } else if (gameObject.CompareTag("EatDetector")) {
    if (!p) return;
    if (o.CompareTag("Enemy")) {
      // Living animals are stored too, so that FixedUpdate can offer them once they die. The entry
      // is the touched object, not its animal, and a repeated touch adds no second one.
      if (std::none_of(bodiesInReach_.begin(), bodiesInReach_.end(),
                       [&o](const auto& r) { return r.Get() == &o; }))
        bodiesInReach_.emplace_back(o);
      platform::GameObject* animal = AnimalOf(o);
      if (animal && Eatable(*animal) && p->GetIsCarnivore()) p->ShowEatAction(*animal);
    } else if (o.CompareTag("Egg")) {
      p->ShowEatAction(o);
    } else if (o.CompareTag("QuestItem")) {
      if (sim) sim->quests.ShowCollectAction(&o);
    }
  } else if (gameObject.CompareTag("MateDetector")) {
    if (!p || !sim) return;
    // The offer is made here just while the player swims; the exit has no such test, so it is
    // withdrawn even if the player has left the water since.
    if ((o.CompareTag("Mate") || o.CompareTag("Puppy")) && p->Locomotion().isSwimming) {
      sim->familyPanels.DisplayMateActions(&o);
      sim->quests.DisplayQuestActions(&o);
    }
  } else if (gameObject.CompareTag("MateBiteDetector")) {
    if (o.CompareTag("Fish")) {
      if (family::MateBehaviorController* m = mateScript.Get()) m->EatFish(o);
    }
  }
}

void PlayerAttackDetectScript::OnTriggerExit(platform::Collider& other) {
  platform::GameObject& o = other.gameObject;
  PlayerController* p = playerScript.Get();
  core::SimManager* sim = core::SimManager::instance;
  if (gameObject.CompareTag("EatDetector")) {
    if (!p) return;
    if (o.CompareTag("Enemy")) {
      // References whose object is gone are swept out along with the one leaving.
      std::erase_if(bodiesInReach_, [&o](const auto& r) { return !r || r.Get() == &o; });
      if (platform::GameObject* animal = AnimalOf(o)) p->HideEatAction(*animal);
    } else if (o.CompareTag("Egg")) {
      p->HideEatAction(o);
    } else if (o.CompareTag("QuestItem")) {
      if (sim) sim->quests.HideCollectAction(&o);
    }
  } else if (gameObject.CompareTag("MateDetector")) {
    if (!sim) return;
    if (o.CompareTag("Mate") || o.CompareTag("Puppy")) {
      sim->familyPanels.HideMateActions(&o);
      sim->quests.HideAllQuestActions();
    }
  }
}

void PlayerAttackDetectScript::FixedUpdate() {
  if (bodiesInReach_.empty() || !gameObject.CompareTag("EatDetector")) return;
  PlayerController* p = playerScript.Get();
  // A scan skipped for these reasons loses nothing: the bodies stay listed and are looked at again
  // on a later step.
  if (!p || !p->Locomotion().isAlive || p->Feeding().curObjectToEat || p->Feeding().carryingPrey ||
      !p->GetIsCarnivore())
    return;
  // Must come before the loop, which dereferences each entry without a null test. It also drops
  // bodies that were switched off while in reach.
  std::erase_if(bodiesInReach_, [](const auto& r) { return !r || !r->ActiveInHierarchy(); });
  // The earliest listed body that can be eaten wins, and one offer is made per step.
  for (const auto& body : bodiesInReach_) {
    platform::GameObject* animal = AnimalOf(*body.Get());
    if (animal && Eatable(*animal)) {
      p->ShowEatAction(*animal);
      return;
    }
  }
}

void PlayerAttackDetectScript::Describe(platform::FieldList<PlayerAttackDetectScript>& f) {
  f.Add("playerScript", &PlayerAttackDetectScript::playerScript);
  f.Add("mateScript", &PlayerAttackDetectScript::mateScript);
}

}  // namespace tw::player
