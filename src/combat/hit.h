#pragma once

namespace tw::platform {
class GameObject;
}

namespace tw::combat {

// One blow as it lands: a bite, a swipe, a pounce, a blast or a shot. What it carries beyond its
// damage is for the target to honour or to ignore.
struct Hit {
  int damage = 0;
  bool critical = false;
  bool instaKill = false;  // takes all the target's health unless the target is a boss
  // The status effects the blow carries.
  bool slows = false;
  bool poisons = false;
  bool launches = false;
  bool freezes = false;
  bool charges = false;  // a static charge a later shock sets off
  bool paralyses = false;
  // Dealt by the player's side: the target shows its health panel and a kill counts for the player.
  bool playerSide = true;
  bool dodgeable = false;
  platform::GameObject* attacker = nullptr;
};

}  // namespace tw::combat
