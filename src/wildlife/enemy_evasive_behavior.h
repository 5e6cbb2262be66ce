/*
 * Declares an animal's timed escape, which begins when the component is enabled and ends when
 * ReturnToIdle disables it.
 */
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
}  // namespace tw::platform

namespace tw::wildlife {

class EnemyAggressiveScript;

// A wild animal running away for a while, then calming down.
class EnemyEvasiveBehavior : public platform::Component {
 public:
  static void Describe(platform::FieldList<EnemyEvasiveBehavior>& fields);
  std::string_view TypeName() const override { return "EnemyEvasiveBehavior"; }
  const platform::MethodTable& Methods() const override;

  platform::Transform* myTransform = nullptr;
  platform::Ref<platform::Animation> myAnimation;
  std::string runClipName;
  float moveSpeed = 5.0f;
  // Redrawn each time a living animal's flight is enabled, so a value set beforehand does not
  // last.
  float moveMultiplier = 1.0f;
  platform::Ref<EnemyAggressiveScript> myAggresiveScript;
  float verticalFlySpeed = 0.0f;
  float swimSlowMultiplier = 1.0f;

  void Injured();
  void Spooked();
  void ReturnToIdle();
  // Kept apart from moveMultiplier so that water and injury slow the animal together, and a new
  // flight does not undo the water's effect.
  void SetWaterState(bool isTrue) { swimSlowMultiplier = isTrue ? 0.2f : 1.0f; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void CacheReferences();
  bool AnimalIsDead() const;
};

}  // namespace tw::wildlife
