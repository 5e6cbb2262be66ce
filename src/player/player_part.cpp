/*
 * Finds the player's controller for a part, keeps it for later calls, and reaches the sibling
 * parts through it.
 */
#include "player/player_part.h"

#include "player/player_controller.h"

namespace tw::player {

PlayerController& PlayerPart::Face() const {
  if (PlayerController* face = face_.Get()) return *face;
  PlayerController* face = gameObject.GetComponent<PlayerController>();
  // Adding a missing controller here is what lets Face() return a reference.
  if (!face) face = &gameObject.AddComponent<PlayerController>();
  face_ = face;
  return *face;
}

PlayerLooks& PlayerPart::Looks() const { return Face().Looks(); }
PlayerLocomotion& PlayerPart::Locomotion() const { return Face().Locomotion(); }
PlayerCombat& PlayerPart::Combat() const { return Face().Combat(); }
PlayerFeeding& PlayerPart::Feeding() const { return Face().Feeding(); }

}  // namespace tw::player
