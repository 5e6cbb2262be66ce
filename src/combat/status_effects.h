#pragma once

#include <string_view>

namespace tw::platform {
class Component;
}

namespace tw::combat {

// The timed states a fighter can be put in: stunned, slowed, frozen, paralysed, poisoned, and the
// static charge a later shock sets off. This keeps the flags and runs their clocks; what each
// state does to the fighter's body (its clips, its speed, the ice around it) is the owner's.
//
// The clocks are the owner's delayed calls, by names its own method table registers, so that
// the owner's cancel-all stops them too and a test can ask the owner whether one is pending.
class StatusEffects {
 public:
  // The owner's names for the end of each state and for one tick of poison.
  struct Timers {
    std::string_view endStun;
    std::string_view endSlow;
    std::string_view endFreeze;
    std::string_view endParalysis;
    std::string_view poisonTick;
    std::string_view endPoison;
  };

  StatusEffects(platform::Component& owner, const Timers& timers) : owner_(owner), timers_(timers) {}
  StatusEffects(const StatusEffects&) = delete;
  StatusEffects& operator=(const StatusEffects&) = delete;

  bool stunned = false;
  bool isSlowed = false;
  bool isFrozen = false;
  bool isParalyzed = false;
  bool isStaticCharged = false;
  bool isPoisoned = false;
  int bleedDamage = 1;  // what each tick of poison takes

  // A stun starts over: the end of an earlier one is called off.
  void Stun(float seconds);
  // A slow, a freeze and a paralysis do not stack: starting one that is on changes nothing and
  // answers false. Ending one that is off answers false.
  bool Slow(float seconds);
  bool EndSlow();
  bool Freeze(float seconds);
  bool Unfreeze();
  bool Paralyse(float seconds);
  bool Unparalyse();
  // A dose bleeds a hundredth of the bite that gave it (1 to 200) every tick until it wears off;
  // a new dose starts the clocks over.
  void Poison(int biteDamage, float tick, float seconds);
  void EndPoison();
  // The holds on the body (stun, freeze, paralysis) and the charge let go at once, clocks or not.
  void ReleaseHolds();

 private:
  platform::Component& owner_;
  Timers timers_;
};

}  // namespace tw::combat
