/*
 * Lends animals to spawners in groups and takes them back for reuse. A request goes through
 * TakeGroup to DrawGroup, which picks a kind, empties its pool before creating new animals and
 * passes each one to HandOut; ReturnDinosaur undoes this and files the animal under its own
 * record. allEnemiesList holds the animals that are out, and an animal should not be there and in
 * a pool at once. The rest switches on spawn points step by step, announces beaten bosses and
 * finds free health panels.
 */
#include "wildlife/pools.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "audio/game_audio.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/family.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "quests/quest_giver.h"
#include "quests/quests.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_idle_behavior.h"

namespace tw::wildlife {

void Pools::Describe(platform::FieldList<Pools>& f) {
  f.Add("forestAnimalList", &Pools::forestAnimalList);
  f.Add("humanEnemiesList", &Pools::humanEnemiesList);
  f.Add("dinoPoolHolder", &Pools::dinoPoolHolder);
  f.Add("enemySpawnPointHolder", &Pools::enemySpawnPointHolder);
  f.Add("bossSpawnTransforms", &Pools::bossSpawnTransforms);
  f.Add("allHUDElements", &Pools::allHUDElements);
  f.Add("healthPanelCount", &Pools::healthPanelCount).Range(0, 64);
  f.Add("healthPanelEatSprites", &Pools::healthPanelEatSprites).Range(0, 16);
  f.Add("bossDefeatedSound", &Pools::bossDefeatedSound);
}

Pools::ObjectList Pools::GetDinosaurs(const std::vector<int>& possibleAnimalIndexes) {
  ObjectList group;
  GetDinosaurs(possibleAnimalIndexes, group);
  return group;
}

Pools::ObjectList Pools::GetHumanEnemy(const std::vector<int>& possibleAnimalIndexes,
                                       bool canForceSpawnAnimal) {
  ObjectList group;
  GetHumanEnemy(possibleAnimalIndexes, canForceSpawnAnimal, group);
  return group;
}

// Fills the caller's list, whose storage can be reused from call to call; the overload returning a
// list makes a new one each time.
void Pools::GetDinosaurs(const std::vector<int>& possibleAnimalIndexes, ObjectList& group) {
  TakeGroup(forestAnimalList, possibleAnimalIndexes, -1, group);
}

void Pools::GetHumanEnemy(const std::vector<int>& possibleAnimalIndexes, bool canForceSpawnAnimal,
                          ObjectList& group) {
  TakeGroup(humanEnemiesList, possibleAnimalIndexes, ForcedKind(possibleAnimalIndexes, canForceSpawnAnimal),
            group);
}

// Returns -1 for no forcing. The player's own kind is offered only if the caller allows it and the
// kind is among the requested indexes.
int Pools::ForcedKind(const std::vector<int>& indexes, bool canForceSpawnAnimal) const {
  const int own = sim.saves.curAnimalIndex;
  const bool ownListed = std::find(indexes.begin(), indexes.end(), own) != indexes.end();
  return canForceSpawnAnimal && ownListed ? own : -1;
}

// Replaces the contents of group, leaving it empty when nothing could be drawn. The scratch list
// is moved out of group_ for the length of the draw, so a nested request set off by activating an
// animal would work on a list of its own, and it is moved back afterwards to keep its capacity.
void Pools::TakeGroup(std::vector<Dinosaurs>& list, const std::vector<int>& indexes, int forcedKind,
                      ObjectList& group) {
  ObjectList result = std::move(group_);
  result.clear();
  DrawGroup(list, indexes, forcedKind, result);
  group.assign(result.begin(), result.end());
  result.clear();
  group_ = std::move(result);
}

void Pools::DrawGroup(std::vector<Dinosaurs>& list, const std::vector<int>& indexes, int forcedKind,
                      ObjectList& result) {
  if (indexes.empty()) return;
  platform::Random& random = sim.scene.random;
  // An index outside the list gives null, which the search below treats like a kind without room
  // and steps over.
  auto recordAt = [&](size_t p) -> Dinosaurs* {
    const int k = indexes[p];
    return k >= 0 && static_cast<size_t>(k) < list.size() ? &list[static_cast<size_t>(k)] : nullptr;
  };
  auto groupSize = [&](const Dinosaurs* r) {
    // std::max guards against a record whose maximum is below its minimum: 3 and 1 give a group of
    // exactly 3.
    return r ? random.Range(r->minToSpawn, std::max(r->minToSpawn, r->maxToSpawn)) : 0;
  };
  auto p = static_cast<size_t>(random.Range(0, static_cast<int>(indexes.size()) - 1));
  Dinosaurs* r = recordAt(p);
  int n = groupSize(r);
  // The player's own kind may stand in for the first draw, with that draw's size and budget.
  Dinosaurs* take = r;
  if (forcedKind >= 0 && random.Value() < 0.1f && static_cast<size_t>(forcedKind) < list.size())
    take = &list[static_cast<size_t>(forcedKind)];
  while (!r || r->Available() < n) {
    if (++p >= indexes.size()) return;
    r = recordAt(p);
    n = groupSize(r);
    take = r;
  }
  for (int i = 0; i < n; ++i) {
    platform::GameObject* go = nullptr;
    // A pooled reference may have gone empty because its object was destroyed; such entries are
    // thrown away until a live one turns up. amountInPool goes down for each of them, to stay in
    // step with the list.
    while (!take->pooledDinos.empty() && !go) {
      go = take->pooledDinos.front().Get();
      take->pooledDinos.erase(take->pooledDinos.begin());
      --take->amountInPool;
    }
    if (!go) {
      go = sim.InstantiateTemplate(take->dinoPrefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
      if (!go) break;  // no such template: the group stays short
      ++take->totalSpawned;
      // The pool takes this one back some day: its room grows now, with the new animal, rather
      // than on a later return.
      const auto spawned = static_cast<size_t>(take->totalSpawned);
      // Asks for double the need so that not every new animal causes a reallocation: the fifth,
      // meeting a capacity of 4, reserves 10.
      if (take->pooledDinos.capacity() < spawned) take->pooledDinos.reserve(2 * spawned);
      // So does the holder's, which may take back every animal out in the sea at once.
      if (platform::GameObject* holder = dinoPoolHolder.Get()) {
        platform::Transform& h = holder->transform;
        // The extra 1 is the animal just created, which joins allEnemiesList only in HandOut
        // below.
        const size_t room = static_cast<size_t>(h.ChildCount()) + allEnemiesList.size() + 1;
        if (h.Children().capacity() < room) h.ReserveChildren(2 * room);
      }
    }
    HandOut(*go);
    result.push_back(*go);
  }
}

// Wakes an animal and makes it ready for a spawner: stats for the current level, idle behaviour
// on, and a random size and pitch so that a group does not look and sound alike.
void Pools::HandOut(platform::GameObject& go) {
  platform::Random& random = sim.scene.random;
  go.SetActive(true);
  if (auto* fight = go.GetComponent<EnemyAggressiveScript>())
    fight->UpdateStatsForLevel(sim.experience.highestWolfLevel);
  if (auto* idle = go.GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(true);
  // Unparented before scaling: without a parent the local scale is the world scale, so the
  // holder's own scale has no influence.
  go.transform.SetParent(nullptr);
  go.transform.SetLocalScale(random.Range(1.2f, 1.8f));
  if (auto* audio = go.GetComponent<platform::AudioSource>()) audio->SetPitch(random.Range(0.8f, 1.2f));
  allEnemiesList.push_back(go);
}

// Finds the record from the animal's own type and index, not from where it was drawn. The two have
// to agree with the list it came from, or it would return to another kind's pool. Null without a
// controller or with an index out of range.
Dinosaurs* Pools::RecordOf(const platform::GameObject& go) {
  const auto* c = go.GetComponent<EnemyBehaviorController>();
  if (!c) return nullptr;
  auto& list =
      c->myEnemyType == EnemyBehaviorController::EnemyType::fish ? humanEnemiesList : forestAnimalList;
  const auto k = static_cast<size_t>(c->enemyIndex);
  return c->enemyIndex >= 0 && k < list.size() ? &list[k] : nullptr;
}

// Searches both lists instead of asking RecordOf, so a pooled animal is found even if its type or
// index has changed since.
bool Pools::IsPooled(const platform::GameObject* go) const {
  if (!go) return false;
  auto held = [go](const std::vector<Dinosaurs>& list) {
    return std::any_of(list.begin(), list.end(), [go](const Dinosaurs& r) { return r.Holds(go); });
  };
  return held(forestAnimalList) || held(humanEnemiesList);
}

void Pools::ReturnDinosaur(platform::GameObject* go) {
  // A carcass may hand itself back before its spawner returns the group: the second return
  // would put it in the pool twice and hand it out to two spawners at once.
  if (!go || IsPooled(go)) return;
  auto* c = go->GetComponent<EnemyBehaviorController>();
  if (c) {
    c->TurnOffAllBehaviors();
    c->owningSpawner = nullptr;
  }
  // A carcass handed back keeps no panel over it, and nothing of its death is left to run: a sink
  // still pending would take the animal down when it is handed out alive again.
  if (auto* a = go->GetComponent<EnemyAggressiveScript>()) {
    a->LoseHealthPanel();
    a->CancelInvoke();
  }
  platform::TweenSystem::Of(go->scene).CancelAll(*go);
  std::vector<platform::Collider*> colliders = std::move(colliders_);
  colliders.clear();
  go->GetComponents(colliders);
  for (platform::Collider* col : colliders) {
    // Only solid colliders are switched back on, for an animal whose body was turned off in death;
    // triggers keep their state.
    if (!col->isTrigger) col->SetEnabled(true);
  }
  colliders.clear();
  colliders_ = std::move(colliders);
  go->SetActive(false);
  if (platform::GameObject* holder = dinoPoolHolder.Get()) {
    go->transform.SetParent(&holder->transform);
    go->transform.SetLocalPosition(glm::vec3(0.0f));
  }
  // An animal without a record stays deactivated under the holder and is not handed out again.
  if (Dinosaurs* r = RecordOf(*go)) {
    r->pooledDinos.push_back(*go);
    ++r->amountInPool;
  }
  // Also clears out references whose objects have been destroyed in the meantime.
  std::erase_if(allEnemiesList, [go](const auto& r) { return r.Get() == go || !r; });
}

// Do not pass allEnemiesList itself: ReturnDinosaur erases from it, which would break this loop.
void Pools::ReturnDinosaurs(const ObjectList& dinoList) {
  for (const auto& d : dinoList) ReturnDinosaur(d.Get());
}

void Pools::ResetDinosaurs() {
  // Works on a copy, because resetting an animal may lead to its return and so shorten
  // allEnemiesList during the loop.
  const ObjectList out = allEnemiesList;
  for (const auto& r : out) {
    platform::GameObject* go = r.Get();
    if (!go || go->CompareTag("Fish")) continue;
    if (auto* fight = go->GetComponent<EnemyAggressiveScript>()) fight->ReturnToIdle();
    if (auto* idle = go->GetComponent<EnemyIdleBehavior>()) idle->ResetState();
  }
}

void Pools::GiveSpawnEnablerABody() {
  player::PlayerController* player = sim.curPlayer.Get();
  if (!player) return;
  for (platform::Transform* t : player->transform.Children()) {
    platform::GameObject& volume = t->gameObject;
    if (!volume.CompareTag("SpawnEnabler")) continue;
    // Starts at the volume itself and climbs through its parents, since a body on any of them
    // already serves the trigger. This also makes repeated calls harmless: the body added the
    // first time is found the next.
    for (platform::Transform* up = t; up; up = up->Parent()) {
      if (up->gameObject.GetComponent<platform::Rigidbody>()) return;
    }
    // Triggers meet only when one side has a body; one here spares every spawn point its own.
    volume.AddComponent<platform::Rigidbody>().isKinematic = true;
    return;
  }
}

// Switches one point every 0.01 seconds or more, so that the work is spread over frames; 100
// points take at least a second. Without a holder it ends at once, after the player's volume has
// been seen to.
platform::Routine Pools::SetSpawnPointsActive(bool isActive) {
  GiveSpawnEnablerABody();
  platform::GameObject* holder = enemySpawnPointHolder.Get();
  if (!holder) co_return;
  // A copy, because the holder's children may change while the routine waits between points.
  const std::vector<platform::Transform*> points = holder->transform.Children();
  auto& spots = sim.quests.possibleMissionSpots;
  for (platform::Transform* t : points) {
    platform::GameObject& point = t->gameObject;
    point.SetActive(isActive);
    // Each run walks the same points; a spot listed twice would be drawn twice as often.
    if (std::none_of(spots.begin(), spots.end(), [&point](const auto& s) { return s.Get() == &point; }))
      spots.push_back(point);
    co_await platform::WaitSeconds{0.01f};
    // The holder may have been destroyed with the scene between two steps.
    if (!enemySpawnPointHolder) co_return;
  }
}

void Pools::SpawnEnemyPool() {
  sim.StartRoutine("SetSpawnPointsActive", SetSpawnPointsActive(true));
  // Turns true as soon as the routine has been started; the points themselves still come up one
  // after another.
  spawningComplete = true;
}

// Fades the music, plays the victory sound, shows the announcement and the share popup, and lets
// each quest giver compare bossIndex with its own quest.
void Pools::DefeatedBoss(const std::string& bossName, int bossIndex) {
  if (platform::AudioSource* music = sim.audio.myAudioSource.Get()) sim.audio.StartSoftStop(*music, 1.0f);
  // The sound has to be registered before FindClip can look it up by name.
  ClipEntry::RegisterSounds(sim.scene, {bossDefeatedSound});
  if (auto clip = platform::AudioSystem::Of(sim.scene).FindClip(bossDefeatedSound.name)) {
    const player::PlayerController* player = sim.curPlayer.Get();
    // Played at the player's position so that it is heard there; without a player it falls back to
    // the origin.
    platform::AudioSystem::Of(sim.scene).PlayClipAtPoint(
        clip, player ? player->transform.Position() : glm::vec3(0.0f));
  }
  sim.hud.MakeAnnouncement(bossName + " Defeated!");
  std::string upper = bossName;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char ch) { return std::toupper(ch); });
  sim.instructions.ShowSharePopup(upper + " DEFEATED!", bossName + " was no match for my sharks!");
  quests::ForEachQuestGiver(sim.family.members,
                            [bossIndex](quests::QuestGiver& giver) { giver.CheckForBossMatch(bossIndex); });
}

void Pools::BuildHealthPanels() {
  // Panels listed in the scene data take precedence. The flag limits building to one attempt, even
  // when healthPanelCount is 0 and the list stays empty.
  if (!allHUDElements.empty() || panelsBuilt_) return;
  panelsBuilt_ = true;
  for (int i = 0; i < healthPanelCount; ++i) {
    allHUDElements.push_back(hud::HUDFollowElements::Build(sim.scene, i, healthPanelEatSprites));
  }
}

// Returns null when all panels are in use. Nothing is reserved here, so a caller has to occupy its
// panel before the next request, which could otherwise get the same one. The pointer leads into
// allHUDElements and is valid only until that list grows.
hud::HUDFollowElements* Pools::GetFreeHealthPanel() {
  BuildHealthPanels();
  for (hud::HUDFollowElements& e : allHUDElements) {
    if (e.IsFree()) return &e;
  }
  return nullptr;
}

void Pools::AddMethods(core::ModuleMethods<Pools>& m) {
  m.Add("SpawnEnemyPool", &Pools::SpawnEnemyPool);
  m.Add("ResetDinosaurs", &Pools::ResetDinosaurs);
  // Started by name, the routine takes no argument and always switches the points on.
  m.AddRoutine("SetSpawnPointsActive", [](Pools& p) { return p.SetSpawnPointsActive(true); });
}

}  // namespace tw::wildlife
