/*
 * Drains a krill cloud while the player is inside its trigger. Entering and leaving set
 * isKrillBeingEaten and tell the prey module, and FixedUpdate lowers krillAmount and thins the
 * particles to match. Once the cloud is empty the trigger goes off at once and the object two
 * seconds later; ResetCloud makes it ready for use again.
 */
#include "wildlife/krill_script.h"

#include "core/sim_manager.h"
#include "platform/data/field_list.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "wildlife/prey.h"

namespace tw::wildlife {

namespace {
// A full cloud of 1.0 lasts about 500 fixed steps, which is 10 seconds at a step of 0.02.
constexpr float kEatenPerStep = 0.002f;
constexpr float kFullEmission = 100.0f;
constexpr float kVanishSeconds = 2.0f;
}  // namespace

void KrillScript::Describe(platform::FieldList<KrillScript>& f) {
  f.Add("krillParticles", &KrillScript::krillParticles);
  f.Add("myCollider", &KrillScript::myCollider);
}

const platform::MethodTable& KrillScript::Methods() const {
  static const platform::MethodTable table(
      [](platform::MethodTable& t) { t.Add("DisableKrill", &KrillScript::DisableKrill); });
  return table;
}

void KrillScript::Awake() {
  // References that are already set win. A missing particle system is added, but a missing
  // collider is not, so each use of myCollider tests it.
  if (!krillParticles) {
    krillParticles = gameObject.GetComponent<platform::ParticleSystem>();
    if (!krillParticles) krillParticles = gameObject.AddComponent<platform::ParticleSystem>();
  }
  if (!myCollider) myCollider = gameObject.GetComponent<platform::SphereCollider>();
}

void KrillScript::Start() {
  isKrillBeingEaten = false;
  krillAmount = 1.0f;
  if (platform::SphereCollider* c = myCollider.Get()) c->SetEnabled(true);
}

void KrillScript::ResetCloud() {
  // A cloud reused within the two seconds after it was emptied would otherwise be switched off by
  // the old timer.
  CancelInvoke("DisableKrill");
  isKrillBeingEaten = false;
  krillAmount = 1.0f;
  ShowAmount();
  if (platform::ParticleSystem* p = krillParticles.Get()) p->Play();
  if (platform::SphereCollider* c = myCollider.Get()) c->SetEnabled(true);
}

void KrillScript::DisableKrill() { gameObject.SetActive(false); }

void KrillScript::ShowAmount() {
  if (platform::ParticleSystem* p = krillParticles.Get()) p->emissionRate = krillAmount * kFullEmission;
}

void KrillScript::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject.CompareTag("Player")) return;
  isKrillBeingEaten = true;
  if (core::SimManager* sim = core::SimManager::instance) sim->prey.EatingKrill(true);
}

void KrillScript::OnTriggerExit(platform::Collider& other) {
  if (!other.gameObject.CompareTag("Player")) return;
  isKrillBeingEaten = false;
  if (core::SimManager* sim = core::SimManager::instance) sim->prey.EatingKrill(false);
}

void KrillScript::FixedUpdate() {
  if (!isKrillBeingEaten) return;
  krillAmount -= kEatenPerStep;
  ShowAmount();
  if (krillAmount > 0.0f) return;
  if (core::SimManager* sim = core::SimManager::instance) sim->prey.KrillFinished();
  // Stops the drain, so KrillFinished is reported once per cloud. With the collider off as well,
  // the player cannot start on an empty cloud while its last particles fade.
  isKrillBeingEaten = false;
  if (platform::SphereCollider* c = myCollider.Get()) c->SetEnabled(false);
  Invoke("DisableKrill", kVanishSeconds);
}

}  // namespace tw::wildlife
