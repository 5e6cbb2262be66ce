#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}

namespace tw::wildlife {

class EnemyAggressiveScript;

// A spawner that hands out a group when the player comes near; a boss spawner also runs the
// boss room. Only the bosses' side of it lives here so far.
class ProximityEnemySpawner : public platform::Component {
 public:
  static void Describe(platform::FieldList<ProximityEnemySpawner>& fields);
  std::string_view TypeName() const override { return "ProximityEnemySpawner"; }

  std::vector<platform::Ref<EnemyAggressiveScript>> myBosses;

  virtual void BossActivated() {}
  virtual void BossDeactivated() {}
  // With more than one boss, false while any is alive; with one, true without looking at it.
  virtual bool CheckIfAllBosssesDead();
};

}  // namespace tw::wildlife
