/*
 * Keeps a flag and a delayed call on the owner for each timed state. Slow, Freeze and Paralyse
 * refuse a second start while their flag is up, whereas Stun and Poison cancel the pending calls
 * and start again. The flags here fall only when the owner's timer methods, or other code, call
 * the matching end method or clear the field.
 */
#include "combat/status_effects.h"

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tw::combat {

void StatusEffects::Stun(float seconds) {
  stunned = true;
  owner_.CancelInvoke(timers_.endStun);
  owner_.Invoke(timers_.endStun, seconds);
}

bool StatusEffects::Slow(float seconds) {
  if (isSlowed) return false;
  isSlowed = true;
  owner_.Invoke(timers_.endSlow, seconds);
  return true;
}

bool StatusEffects::EndSlow() {
  if (!isSlowed) return false;
  isSlowed = false;
  // A slow ended early must take its clock with it, or the old call would cut short the next slow.
  owner_.CancelInvoke(timers_.endSlow);
  return true;
}

bool StatusEffects::Freeze(float seconds) {
  if (isFrozen) return false;
  isFrozen = true;
  owner_.Invoke(timers_.endFreeze, seconds);
  return true;
}

bool StatusEffects::Unfreeze() {
  if (!isFrozen) return false;
  isFrozen = false;
  return true;
}

bool StatusEffects::Paralyse(float seconds) {
  if (isParalyzed) return false;
  isParalyzed = true;
  owner_.Invoke(timers_.endParalysis, seconds);
  return true;
}

bool StatusEffects::Unparalyse() {
  if (!isParalyzed) return false;
  isParalyzed = false;
  return true;
}

void StatusEffects::Poison(int biteDamage, float tick, float seconds) {
  isPoisoned = true;
  // Whole-number division: a bite of 250 bleeds 2 a tick, one of 99 gives 0 and is raised to 1,
  // and one of 50000 is held at 200.
  bleedDamage = platform::math::Clamp(biteDamage / 100, 1, 200);
  owner_.CancelInvoke(timers_.poisonTick);
  owner_.CancelInvoke(timers_.endPoison);
  owner_.InvokeRepeating(timers_.poisonTick, tick, tick);
  owner_.Invoke(timers_.endPoison, seconds);
}

void StatusEffects::EndPoison() {
  owner_.CancelInvoke(timers_.poisonTick);
  owner_.CancelInvoke(timers_.endPoison);
  isPoisoned = false;
}

void StatusEffects::ReleaseHolds() {
  stunned = false;
  isFrozen = false;
  isParalyzed = false;
  isStaticCharged = false;
}

}  // namespace tw::combat
