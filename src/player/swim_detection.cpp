#include "player/swim_detection.h"

#include "family/mate_behavior_controller.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "player/player_controller.h"

namespace tw::player {

void SwimDetection::Describe(platform::FieldList<SwimDetection>& f) {
  f.Add("myPlayer", &SwimDetection::myPlayer);
  f.Add("myMate", &SwimDetection::myMate);
}

void SwimDetection::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject.CompareTag("Water")) Water(true);
}

void SwimDetection::OnTriggerExit(platform::Collider& other) {
  if (other.gameObject.CompareTag("Water")) Water(false);
}

void SwimDetection::Water(bool entered) {
  PlayerController* player = myPlayer.Get();
  if (gameObject.CompareTag(kSubmergedTag)) {
    // A family member's head sphere has no player to tell: only the player holds its breath here.
    if (player) player->Submerged(entered);
    return;
  }
  if (player) {
    if (entered) {
      player->EnterWater();
    } else {
      player->LeaveWater();
    }
    return;
  }
  // The member's controller answers these by name once it swims; until then nothing listens.
  if (family::MateBehaviorController* mate = myMate.Get())
    mate->SendMessage(entered ? "EnterWater" : "LeaveWater");
}

}  // namespace tw::player
