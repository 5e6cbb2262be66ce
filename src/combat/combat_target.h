#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tw::combat {

struct Hit;

// What can be hurt: a component that takes hits. The player and the wild animals' fight
// behaviour take them; whoever deals a hit finds its target here and never needs to know what
// kind of fighter it is.
class CombatTarget {
 public:
  virtual ~CombatTarget() = default;
  // True when the hit was taken (a hit on the dead, or one the target turns away, is not).
  virtual bool TakeHit(const Hit& hit) = 0;

  // The target on an object itself, or none.
  static CombatTarget* Of(const platform::GameObject& object) { return object.GetComponent<CombatTarget>(); }
  // The target on an object or the nearest of its parents (a hit on a limb reaches its body).
  static CombatTarget* OfBody(const platform::GameObject& object) {
    return object.GetComponentInParent<CombatTarget>();
  }
  // As a component, for holding it by a weak reference.
  static platform::Component* AsComponent(CombatTarget* target) {
    return dynamic_cast<platform::Component*>(target);
  }
  static CombatTarget* Of(platform::Component* component) { return dynamic_cast<CombatTarget*>(component); }

 protected:
  CombatTarget() = default;
  CombatTarget(const CombatTarget&) = default;
  CombatTarget& operator=(const CombatTarget&) = default;
};

}  // namespace tw::combat
