#pragma once

#include <vector>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "wildlife/hud_follow_elements.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// Animal pools and spawners.
class Pools : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Pools>& fields);
  explicit Pools(core::SimManager& manager) : SimModule(manager) {}

  std::vector<platform::Ref<platform::GameObject>> allEnemiesList;
  // The floating health panels over hurt animals. When scene data lists none, this many are
  // built in code on first need.
  std::vector<HUDFollowElements> allHUDElements;
  int healthPanelCount = 8;
  int healthPanelEatSprites = 5;

  platform::Routine SetSpawnPointsActive(bool shouldActivate);

  // The first panel whose follow widget has no target, or none.
  HUDFollowElements* GetFreeHealthPanel();
  // Back into the pool: behaviours off, tweens cancelled, collider on, deactivated.
  void ReturnDinosaur(platform::GameObject* go);
  void ResetDinosaurs() {}
  void DefeatedBoss(const std::string& /*bossName*/, int /*bossIndex*/) {}

 private:
  bool panelsBuilt_ = false;
};

}  // namespace tw::wildlife
