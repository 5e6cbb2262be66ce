/*
 * Hands out projectiles from a pool that grows on demand and is reached through a static instance
 * set in Awake. Start builds a stock of inactive copies; GetEnemyProjectile first reuses an
 * inactive pool member, then takes the next stocked copy, then builds one. A projectile becomes
 * free again simply by being deactivated.
 */
#include "wildlife/projectile_manager.h"

#include "core/sim_manager.h"
#include "platform/data/field_list.h"

namespace tw::wildlife {

ProjectileManager* ProjectileManager::instance = nullptr;

void ProjectileManager::Describe(platform::FieldList<ProjectileManager>& f) {
  f.Add("arrowPrefab", &ProjectileManager::arrowPrefab);
  f.Add("arrowObjects", &ProjectileManager::arrowObjects);
  f.Add("preparedArrows", &ProjectileManager::preparedArrows).Range(0, 4096);
}

void ProjectileManager::Awake() { instance = this; }

void ProjectileManager::Start() { Prepare(static_cast<size_t>(preparedArrows)); }

void ProjectileManager::Prepare(size_t count) {
  core::SimManager* sim = core::SimManager::instance;
  if (!sim || count == 0) return;
  prepared_.reserve(prepared_.size() + count);
  for (size_t i = 0; i < count; ++i) {
    platform::GameObject* copy = sim->PrepareTemplate(arrowPrefab);
    if (!copy) break;
    prepared_.emplace_back(copy);
  }
  // Room for the stock is made in advance, so that copies joining the pool during play seldom
  // reallocate it.
  arrowObjects.reserve(arrowObjects.size() + prepared_.size());
}

void ProjectileManager::OnDestroy() {
  // A newer manager that has taken over the pointer stays registered.
  if (instance == this) instance = nullptr;
}

platform::GameObject* ProjectileManager::GetEnemyProjectile(int /*newProjIndex*/) {
  for (const auto& r : arrowObjects) {
    if (platform::GameObject* o = r.Get(); o && !o->ActiveSelf()) {
      o->SetActive(true);
      return o;
    }
  }
  while (PreparedCount() > 0) {
    platform::GameObject* o = prepared_[nextPrepared_++].Get();
    // The index has already moved on, so a copy destroyed while waiting is passed over for good.
    if (!o) continue;
    // Where a copy built now would be placed, before it wakes.
    o->transform.SetPosition(transform.Position());
    o->transform.SetRotation(transform.Rotation());
    o->SetActive(true);
    arrowObjects.emplace_back(o);
    return o;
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
