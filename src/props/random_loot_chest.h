#pragma once

#include <array>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class GameObject;
}  // namespace tw::platform

namespace tw::props {

// The loot chest on the sea floor: the player's touch opens it for one of three rewards.
class RandomLootChest : public platform::Component {
 public:
  // The reward kinds, which are also the indices of the reward icons.
  enum Reward { kFact = 0, kRefill = 1, kExperience = 2 };

  static void Describe(platform::FieldList<RandomLootChest>& fields);
  std::string_view TypeName() const override { return "RandomLootChest"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::Animation> chestAnimtor;
  std::string openClipName;
  std::string closeClipName;
  platform::Ref<platform::GameObject> sparkleParticlesObject;
  std::array<platform::Ref<platform::GameObject>, 3> rewardIcons;
  bool active = false;  // open
  int myChestType = 0;

  void OpenTreasureChest();
  void HideIcon();
  void CloseTreasureChest();
  void DisableTreasureChest();

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace tw::props
