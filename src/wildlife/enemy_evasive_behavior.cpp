/*
 * Runs an animal away from a disturbance for a limited time. Enabling the component gives it the
 * player's heading with some scatter, starts the run clip and books ReturnToIdle ten seconds
 * ahead. FixedUpdate carries the animal along its own forward axis in the meantime. ReturnToIdle
 * then wakes the idle behaviour, unless the animal is dead or its aggressive script is enabled,
 * and switches this component off.
 */
#include "wildlife/enemy_evasive_behavior.h"

#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/data/field_list.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_idle_behavior.h"

namespace tw::wildlife {

namespace {
constexpr float kFlightSeconds = 10.0f;
}

void EnemyEvasiveBehavior::Describe(platform::FieldList<EnemyEvasiveBehavior>& f) {
  f.Add("runClipName", &EnemyEvasiveBehavior::runClipName);
  f.Add("moveSpeed", &EnemyEvasiveBehavior::moveSpeed).Min(0);
}

const platform::MethodTable& EnemyEvasiveBehavior::Methods() const {
  // Built once, on the first call. The strings must match those given to Invoke and CancelInvoke.
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("ReturnToIdle", &EnemyEvasiveBehavior::ReturnToIdle);
    t.Add("Spooked", &EnemyEvasiveBehavior::Spooked);
    t.Add("Injured", &EnemyEvasiveBehavior::Injured);
  });
  return table;
}

void EnemyEvasiveBehavior::CacheReferences() {
  myTransform = &transform;
  if (!myAnimation) myAnimation = gameObject.GetComponent<platform::Animation>();
  if (!myAggresiveScript) myAggresiveScript = gameObject.GetComponent<EnemyAggressiveScript>();
}

// Being const, this cannot fill the cached reference, so it looks the script up itself while the
// cache is empty.
bool EnemyEvasiveBehavior::AnimalIsDead() const {
  // Asked before the first flight too (a pool or a fight may end one that never started).
  const EnemyAggressiveScript* a =
      myAggresiveScript ? myAggresiveScript.Get() : gameObject.GetComponent<EnemyAggressiveScript>();
  return a && a->dead;
}

// Gives 0.85 to 1.05 in place of the 1.0 to 1.2 drawn in OnEnable, so it has to come after
// enabling to have an effect.
void EnemyEvasiveBehavior::Injured() { moveMultiplier = 0.85f + scene.random.Range(0.0f, 0.2f); }

void EnemyEvasiveBehavior::OnEnable() {
  CacheReferences();
  // A dead animal gets no new heading, clip or timer.
  if (AnimalIsDead()) return;
  core::SimManager* sim = core::SimManager::instance;
  if (player::PlayerController* p = sim ? sim->curPlayer.Get() : nullptr)
    transform.SetRotation(p->transform.Rotation());
  transform.Rotate(glm::vec3(0.0f, scene.random.Range(-20.0f, 20.0f), 0.0f));
  if (platform::Animation* a = myAnimation.Get(); a && !runClipName.empty()) a->CrossFade(runClipName, 0.5f);
  // The climb is added per physics step and, unlike the forward speed, is not scaled by the step's
  // length.
  if (runClipName == "Fly") verticalFlySpeed = 0.01f;
  moveMultiplier = 1.0f + scene.random.Range(0.0f, 0.2f);
  Invoke("ReturnToIdle", kFlightSeconds);
}

void EnemyEvasiveBehavior::Spooked() {
  if (!IsEnabled()) SetEnabled(true);
  transform.Rotate(glm::vec3(0.0f, scene.random.Range(-90.0f, 90.0f), 0.0f));
  if (platform::Animation* a = myAnimation.Get(); a && !runClipName.empty()) a->CrossFade(runClipName, 0.5f);
  // Enabling may just have booked a ReturnToIdle through OnEnable. Cancelling first leaves one
  // timer, counted from this latest scare.
  CancelInvoke("ReturnToIdle");
  Invoke("ReturnToIdle", kFlightSeconds);
}

void EnemyEvasiveBehavior::ReturnToIdle() {
  CacheReferences();
  EnemyAggressiveScript* a = myAggresiveScript.Get();
  // An animal that has started to fight must not be sent roaming as well, so idle stays off while
  // the aggressive script is enabled.
  if (!AnimalIsDead() && !(a && a->IsEnabled())) {
    if (auto* idle = gameObject.GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(true);
  }
  SetEnabled(false);
}

void EnemyEvasiveBehavior::OnDisable() { CancelInvoke(); }

// With moveSpeed 5 and moveMultiplier 1.1 the animal covers 5.5 units a second, or 1.1 in water,
// where swimSlowMultiplier is 0.2.
void EnemyEvasiveBehavior::FixedUpdate() {
  transform.Translate(glm::vec3(0.0f, verticalFlySpeed,
                                moveSpeed * moveMultiplier * swimSlowMultiplier * scene.time.fixedDeltaTime));
}

}  // namespace tw::wildlife
