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
  // Copies built before play, inactive, so that the first attacks build nothing; beyond them a
  // crowd's new largest count in flight builds one more, as before.
  int preparedArrows = 16;

  // The first projectile not in flight, activated; a new copy when all are in flight. All kinds
  // come from this one pool.
  platform::GameObject* GetEnemyProjectile(int newProjIndex);
  // How many copies wait unflown.
  size_t PreparedCount() const { return prepared_.size() - nextPrepared_; }
  // Builds count more copies ahead, inactive: a ranged attacker brings the room for its shots.
  void Prepare(size_t count);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Not yet flown, and not in arrowObjects until they are: a copy joins the pool when it would
  // have been built, so the pool's order is the same either way.
  std::vector<platform::Ref<platform::GameObject>> prepared_;
  size_t nextPrepared_ = 0;
};

}  // namespace tw::wildlife
