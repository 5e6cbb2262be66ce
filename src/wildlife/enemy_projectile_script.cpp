/*
 * Flies a pooled projectile straight ahead until it meets the player or a wall, or its time runs
 * out. OnEnable makes sure there is a body and calls Launch, which sets the velocity and arms the
 * timeout. Touching the player deals the damage and spawns the effect, a wall just ends the
 * flight, and colliders with other tags are passed through.
 */
#include "wildlife/enemy_projectile_script.h"

#include "combat/combat_target.h"
#include "combat/hit.h"
#include "core/sim_manager.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace tw::wildlife {

namespace {
constexpr float kFlightSeconds = 5.0f;
}

void EnemyProjectileScript::Describe(platform::FieldList<EnemyProjectileScript>& f) {
  f.Add("explosionPrefab", &EnemyProjectileScript::explosionPrefab);
  f.Add("projectileSpeed", &EnemyProjectileScript::projectileSpeed).Min(0);
  f.Add("projectileDamage", &EnemyProjectileScript::projectileDamage).Min(0);
}

const platform::MethodTable& EnemyProjectileScript::Methods() const {
  static const platform::MethodTable table(
      [](platform::MethodTable& t) { t.Add("DestroySelf", &EnemyProjectileScript::DestroySelf); });
  return table;
}

// Speed is read only by Launch, so a new one takes effect at the next launch; damage is read at
// the moment of the hit and counts at once.
void EnemyProjectileScript::SetStats(float newSpeed, int newDamage) {
  projectileSpeed = newSpeed;
  projectileDamage = newDamage;
}

void EnemyProjectileScript::OnEnable() {
  myTransform = &transform;
  if (!myRigidbody) {
    myRigidbody = gameObject.GetComponent<platform::Rigidbody>();
    if (!myRigidbody) {
      auto& rb = gameObject.AddComponent<platform::Rigidbody>();
      // Only a body added here has its gravity switched off; one that already sits on the object
      // keeps its own setting.
      rb.useGravity = false;
      myRigidbody = &rb;
    }
  }
  Launch();
}

void EnemyProjectileScript::Launch() {
  // Set, not added: a projectile from the pool must not keep its last flight's speed.
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = transform.Forward() * projectileSpeed;
  // Enabling launches once and a pool hand-out may launch again; without this the earlier timeout
  // would cut the new flight short.
  CancelInvoke("DestroySelf");
  Invoke("DestroySelf", kFlightSeconds);
}

void EnemyProjectileScript::DestroySelf() {
  CancelInvoke("DestroySelf");
  gameObject.SetActive(false);
}

void EnemyProjectileScript::OnTriggerEnter(platform::Collider& other) {
  // A contact that arrives after the first one has deactivated the projectile is dropped, so one
  // shot cannot hit twice.
  if (!gameObject.ActiveInHierarchy()) return;
  platform::GameObject& o = other.gameObject;
  if (o.CompareTag("Player")) {
    if (combat::CombatTarget* target = combat::CombatTarget::OfBody(o)) {
      combat::Hit shot;
      shot.damage = projectileDamage;
      shot.playerSide = false;
      shot.dodgeable = true;
      target->TakeHit(shot);
    }
    if (core::SimManager* sim = core::SimManager::instance) {
      sim->InstantiateTemplate(explosionPrefab, transform.Position(), transform.Rotation());
    }
    DestroySelf();
  } else if (o.CompareTag("Wall") || o.CompareTag("Walls")) {
    DestroySelf();
  }
}

}  // namespace tw::wildlife
