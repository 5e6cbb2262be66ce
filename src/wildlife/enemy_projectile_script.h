#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Rigidbody;
}  // namespace tw::platform

namespace tw::wildlife {

// One projectile in flight. It stays in its pool: hitting something deactivates it.
class EnemyProjectileScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<EnemyProjectileScript>& fields);
  std::string_view TypeName() const override { return "EnemyProjectileScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::Rigidbody> myRigidbody;
  platform::Transform* myTransform = nullptr;
  std::string explosionPrefab;  // template name of the hit effect, optional
  float projectileSpeed = 20.0f;
  int projectileDamage = 10;

  void SetStats(float newSpeed, int newDamage);
  // Sends it along its current aim and restarts its timeout; every hand-out from the pool does.
  void Launch();
  void DestroySelf();

  void OnEnable() override;
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace tw::wildlife
