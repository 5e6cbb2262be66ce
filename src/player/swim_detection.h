#pragma once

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

// A detector sphere under an animal: the swim sphere tells its owner it entered or left the
// water; the sphere tagged "SubmergedCollider" tells the player its head went under or came up.
// The player's spheres name myPlayer, a family member's name myMate.
class SwimDetection : public platform::Component {
 public:
  static void Describe(platform::FieldList<SwimDetection>& fields);
  static constexpr std::string_view kSubmergedTag = "SubmergedCollider";
  std::string_view TypeName() const override { return "SwimDetection"; }

  platform::Ref<PlayerController> myPlayer;
  platform::Ref<family::MateBehaviorController> myMate;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void Water(bool entered);
};

}  // namespace tw::player
