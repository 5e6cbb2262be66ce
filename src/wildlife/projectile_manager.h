#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}

namespace tw::wildlife {

// The pool of projectiles every ranged attacker fires.
class ProjectileManager : public platform::Component {
 public:
  enum class Projectiles { arrow = 0 };

  static void Describe(platform::FieldList<ProjectileManager>& fields);
  std::string_view TypeName() const override { return "ProjectileManager"; }
  static ProjectileManager* instance;

  std::string arrowPrefab;  // template name
  std::vector<platform::Ref<platform::GameObject>> arrowObjects;

  // The first projectile not in flight, activated; a new copy when all are in flight. All kinds
  // come from this one pool.
  platform::GameObject* GetEnemyProjectile(int newProjIndex);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tw::wildlife
