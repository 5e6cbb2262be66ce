#pragma once

#include <string>
#include <vector>

#include "core/sim_module.h"
#include "hud/hud_follow_elements.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"
#include "wildlife/clip_entry.h"
#include "wildlife/dinosaurs.h"

namespace tw::platform {
class Collider;
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// Animal pools and spawners.
class Pools : public core::SimModule {
 public:
  using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

  static void Describe(platform::FieldList<Pools>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Pools>& methods);
  // An animal carries a few colliders of its own and may gain some in play: room for them all.
  explicit Pools(core::SimManager& manager) : SimModule(manager) { colliders_.reserve(16); }

  // Indexed by animal kind: every type but fish, and the fish.
  std::vector<Dinosaurs> forestAnimalList;
  std::vector<Dinosaurs> humanEnemiesList;
  platform::Ref<platform::GameObject> dinoPoolHolder;
  ObjectList allEnemiesList;
  platform::Ref<platform::GameObject> enemySpawnPointHolder;
  bool spawningComplete = false;
  ObjectList bossSpawnTransforms;
  // The floating health panels over hurt animals. When scene data lists none, this many are
  // built in code on first need.
  std::vector<hud::HUDFollowElements> allHUDElements;
  int healthPanelCount = 8;
  ClipEntry bossDefeatedSound;  // played once when a room's last boss dies
  int healthPanelEatSprites = 5;

  ObjectList GetDinosaurs(const std::vector<int>& possibleAnimalIndexes);
  ObjectList GetHumanEnemy(const std::vector<int>& possibleAnimalIndexes, bool canForceSpawnAnimal);
  // The same, into a list the caller keeps (its room is reused); the list changes only once the
  // whole group has been handed out.
  void GetDinosaurs(const std::vector<int>& possibleAnimalIndexes, ObjectList& group);
  void GetHumanEnemy(const std::vector<int>& possibleAnimalIndexes, bool canForceSpawnAnimal,
                     ObjectList& group);
  // Back into the pool: behaviours off, tweens cancelled, collider on, deactivated, parked.
  // An animal already waiting in its pool is left alone.
  void ReturnDinosaur(platform::GameObject* go);
  void ReturnDinosaurs(const ObjectList& dinoList);
  void ResetDinosaurs();

  platform::Routine SetSpawnPointsActive(bool isActive);
  void SpawnEnemyPool();
  const ObjectList& GetBossSpawners() const { return bossSpawnTransforms; }
  void DefeatedBoss(const std::string& bossName, int bossIndex);

  // The first panel whose follow widget has no target, or none.
  hud::HUDFollowElements* GetFreeHealthPanel();
  // The scene's panels, or healthPanelCount built here when it has none; once.
  void BuildHealthPanels();

  // Whether an animal waits in a pool.
  bool IsPooled(const platform::GameObject* go) const;

 private:
  void TakeGroup(std::vector<Dinosaurs>& list, const std::vector<int>& indexes, int forcedKind,
                 ObjectList& group);
  void DrawGroup(std::vector<Dinosaurs>& list, const std::vector<int>& indexes, int forcedKind,
                 ObjectList& result);
  int ForcedKind(const std::vector<int>& indexes, bool canForceSpawnAnimal) const;
  void HandOut(platform::GameObject& go);
  void GiveSpawnEnablerABody();
  Dinosaurs* RecordOf(const platform::GameObject& go);

  bool panelsBuilt_ = false;
  // Working lists kept for their room, so that handing out and taking back animals does not
  // allocate once the pools are warm. A call made from within one of these takes a fresh list.
  ObjectList group_;
  std::vector<platform::Collider*> colliders_;
};

}  // namespace tw::wildlife
