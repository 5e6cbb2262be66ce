#include "wildlife/projectile_manager.h"

#include "core/sim_manager.h"
#include "platform/data/field_list.h"

namespace tw::wildlife {

ProjectileManager* ProjectileManager::instance = nullptr;

void ProjectileManager::Describe(platform::FieldList<ProjectileManager>& f) {
  f.Add("arrowPrefab", &ProjectileManager::arrowPrefab);
  f.Add("arrowObjects", &ProjectileManager::arrowObjects);
}

void ProjectileManager::Awake() { instance = this; }

void ProjectileManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

platform::GameObject* ProjectileManager::GetEnemyProjectile(int /*newProjIndex*/) {
  for (const auto& r : arrowObjects) {
    if (platform::GameObject* o = r.Get(); o && !o->ActiveSelf()) {
      o->SetActive(true);
      return o;
    }
  }
  core::SimManager* sim = core::SimManager::instance;
  platform::GameObject* copy =
      sim ? sim->InstantiateTemplate(arrowPrefab, transform.Position(), transform.Rotation()) : nullptr;
  if (copy) {
    copy->SetActive(true);
    arrowObjects.emplace_back(copy);
  }
  return copy;
}

}  // namespace tw::wildlife
