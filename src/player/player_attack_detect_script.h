#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}
namespace tw::family {
class MateBehaviorController;
}

namespace tw::player {

class PlayerController;

// A detector collider of the player (or of a family member). The tag of its own object chooses
// what it reports: the mouth's bites, the eat sphere's food in reach, the family in reach, or a
// family member's mouth swallowing fish.
class PlayerAttackDetectScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<PlayerAttackDetectScript>& fields);
  std::string_view TypeName() const override { return "PlayerAttackDetectScript"; }

  platform::Ref<PlayerController> playerScript;
  platform::Ref<family::MateBehaviorController> mateScript;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  // The eat sphere offers a body that died in reach, or whose offer a hit took away while it
  // stayed in reach: its touch came before, and no new one will come.
  void FixedUpdate() override;

 private:
  std::vector<platform::Ref<platform::GameObject>> bodiesInReach_;
};

}  // namespace tw::player
