#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
}  // namespace tw::platform

namespace tw::wildlife {

class ProximityEnemySpawner;

// The boss room's chest: touching it starts the fight; it opens once the room is won.
class TresureChestScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<TresureChestScript>& fields);
  std::string_view TypeName() const override { return "TresureChestScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::Animation> chestAnimtor;
  std::string openClipName;
  std::string closeClipName;
  platform::Ref<ProximityEnemySpawner> mySpawnerToActivate;
  bool active = false;

  void ActivateBosses();
  void BossDeactivated() { active = false; }
  void OpenTreasureChest();
  void CloseTreasureChest();

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace tw::wildlife
