#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::player {

class PlayerController;
class PlayerLooks;
class PlayerLocomotion;
class PlayerCombat;
class PlayerFeeding;

// One concern of the player, a component on the player's object beside its face. Parts take no
// frame hooks of their own (the face runs them, in the order the player's step has always had)
// and keep their delayed calls on the face, whose names the rules, the buttons and a death's
// cancel-all know.
class PlayerPart : public platform::Component {
 public:
  PlayerController& Face() const;
  PlayerLooks& Looks() const;
  PlayerLocomotion& Locomotion() const;
  PlayerCombat& Combat() const;
  PlayerFeeding& Feeding() const;

 private:
  mutable platform::Ref<PlayerController> face_;
};

}  // namespace tw::player
