/*
 * Decides which of an animal's behaviours runs, idling, fighting or fleeing, and keeps its body
 * placed on the ground or in the water. Awake completes the components, OnEnable draws a random
 * look and starts a repeating positioning step, and OnDisable stops that step. Perimeter events
 * and React lead to a fight or a flight, and both switch idling off first. The enabled flags of
 * the behaviour components serve as the shared state, read before a change is made, and the fight
 * component's dead flag blocks further ones. While the animal is carried, positioning rests until
 * Released.
 */
#include "wildlife/enemy_behavior_controller.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/sim_manager.h"
#include "family/family.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/effects/smooth_look_at.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/targeting.h"
#include "world/dens.h"

namespace tw::wildlife {

namespace {
// In seconds. The turns and blends in HandleConstantPositioning are applied per step, so changing
// this also changes their speed: 3 degrees a step is about 30 degrees a second.
constexpr float kPositioningPeriod = 0.1f;
constexpr float kActiveDistance = 25.0f;

// False for a hit without a transform, so callers need no null check of their own.
bool Tagged(const platform::RaycastHit& h, std::string_view tag) {
  return h.transform && h.transform->gameObject.CompareTag(tag);
}
}  // namespace

void EnemyBehaviorController::Describe(platform::FieldList<EnemyBehaviorController>& f) {
  f.Add("myRenderer", &EnemyBehaviorController::myRenderer);
  f.Add("myBehavior", &EnemyBehaviorController::myBehavior);
  f.Add("aggrivatedSounds", &EnemyBehaviorController::aggrivatedSounds);
  f.Add("enemyIndex", &EnemyBehaviorController::enemyIndex).Min(0);
  f.Add("myEnemyType", &EnemyBehaviorController::myEnemyType);
  f.Add("myMaterials", &EnemyBehaviorController::myMaterials);
  f.Add("animalHeight", &EnemyBehaviorController::animalHeight);
  f.Add("myBodies", &EnemyBehaviorController::myBodies);
  f.Add("genderMeshes", &EnemyBehaviorController::genderMeshes);
  f.Add("handlePositioning", &EnemyBehaviorController::handlePositioning);
  f.Add("rayLayerMask", &EnemyBehaviorController::rayLayerMask).LayerMask();
  f.Add("avoidanceRayTransform", &EnemyBehaviorController::avoidanceRayTransform);
  // For fish and forest animals the configured length lasts until the first full positioning step,
  // which sets it to 5.
  f.Add("rayLength", &EnemyBehaviorController::rayLength).Min(0);
  f.Add("swimAnimationName", &EnemyBehaviorController::swimAnimationName);
  f.Add("animationClips", &EnemyBehaviorController::animationClips);
  f.Add("soundClips", &EnemyBehaviorController::soundClips);
}

// The table is built on the first call and then shared by all instances. The name
// HandleConstantPositioning must match the string that OnEnable and OnDisable pass for the
// repeating call.
const platform::MethodTable& EnemyBehaviorController::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("HandleConstantPositioning", &EnemyBehaviorController::HandleConstantPositioning);
    t.Add("React", &EnemyBehaviorController::React);
    t.Add("PlayAgitatedSound", &EnemyBehaviorController::PlayAgitatedSound);
    t.Add("Released", &EnemyBehaviorController::Released);
    t.Add("TurnOffAllBehaviors", &EnemyBehaviorController::TurnOffAllBehaviors);
  });
  return table;
}

// Gives an empty name for a value that has no row in EnumNames.
std::string_view EnemyBehaviorController::EnemyTypeName(EnemyType type) {
  for (const auto& [name, value] : EnumNames(type)) {
    if (value == type) return name;
  }
  return "";
}

void EnemyBehaviorController::Awake() {
  // The body pieces scene data cannot declare yet are added here, so a template needs only
  // the game's components.
  if (!gameObject.GetComponent<platform::Rigidbody>()) gameObject.AddComponent<platform::Rigidbody>();
  if (!gameObject.GetComponent<platform::Animation>()) {
    auto& a = gameObject.AddComponent<platform::Animation>();
    a.playAutomatically = false;
  }
  if (!gameObject.GetComponent<platform::AudioSource>()) {
    auto& s = gameObject.AddComponent<platform::AudioSource>();
    s.playOnAwake = false;
  }
  if (!gameObject.GetComponent<platform::SmoothLookAt>()) {
    // Turns the animal toward its fight target; the fight switches it on.
    gameObject.AddComponent<platform::SmoothLookAt>().SetEnabled(false);
  }
  // Looked up again so that the clips reach an Animation from the template as well as one added
  // just above.
  if (platform::Animation* a = gameObject.GetComponent<platform::Animation>())
    ClipEntry::AddMissing(*a, animationClips);
  ClipEntry::RegisterSounds(scene, soundClips);
  // Kept in the same order as myMaterials, because ChooseLook draws an index from that list and
  // uses it here. Clearing first prevents duplicates if this runs twice.
  materials_.clear();
  for (const std::string& m : myMaterials) materials_.push_back(std::make_shared<platform::Material>(m));
  CacheReferences();
}

// Fills empty references and leaves set ones alone, so a renderer given in scene data wins and
// repeated calls do no harm. The player is read afresh each time; if there is none, the previous
// playerTransform stays.
void EnemyBehaviorController::CacheReferences() {
  myTransform = &transform;
  if (!myRigidbody) myRigidbody = gameObject.GetComponent<platform::Rigidbody>();
  if (!myIdleBehavior) myIdleBehavior = gameObject.GetComponent<EnemyIdleBehavior>();
  if (!myAgressiveBehavior) myAgressiveBehavior = gameObject.GetComponent<EnemyAggressiveScript>();
  if (!myEvasiveBehavior) myEvasiveBehavior = gameObject.GetComponent<EnemyEvasiveBehavior>();
  if (!myRenderer) myRenderer = gameObject.GetComponentInChildren<platform::Renderer>(true);
  if (core::SimManager* sim = core::SimManager::instance) {
    if (player::PlayerController* p = sim->curPlayer.Get()) playerTransform = &p->gameObject;
  }
}

// A second pass, for a player or component that did not exist yet during Awake.
void EnemyBehaviorController::Start() { CacheReferences(); }

// An animal without a fight component counts as alive, since the dead flag lives there.
bool EnemyBehaviorController::IsDead() const {
  const EnemyAggressiveScript* a = myAgressiveBehavior.Get();
  return a && a->dead;
}

void EnemyBehaviorController::OnEnable() {
  CacheReferences();
  ChooseLook();
  isInDen = false;
  if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) isGrounded = idle->isGrounded;
  // Repeated on each enable because Released turns gravity on for whatever it drops, fish
  // included, and a reused fish would otherwise sink.
  if (myEnemyType == EnemyType::fish) {
    if (platform::Rigidbody* rb = myRigidbody.Get()) rb->useGravity = false;
  }
  // A reused animal must run exactly one positioning step.
  CancelInvoke("HandleConstantPositioning");
  InvokeRepeating("HandleConstantPositioning", kPositioningPeriod, kPositioningPeriod);
}

void EnemyBehaviorController::OnDisable() {
  // A parked animal casts no rays: its positioning starts again when it is handed out.
  CancelInvoke("HandleConstantPositioning");
}

// Draws body, mesh and material independently. A part whose list is too short is skipped and keeps
// its present look.
void EnemyBehaviorController::ChooseLook() {
  platform::Random& rnd = scene.random;
  if (!myBodies.empty()) {
    // Range includes both ends, hence the size minus one; a single body gives 0 and stays active.
    int k = rnd.Range(0, static_cast<int>(myBodies.size()) - 1);
    for (size_t i = 0; i < myBodies.size(); ++i) {
      if (platform::GameObject* b = myBodies[i].Get()) b->SetActive(static_cast<int>(i) == k);
    }
  }
  if (!genderMeshes.empty()) {
    int g = rnd.Range(0, 1);
    ageIndex = 0;
    if (rnd.Value() < 0.15f) ageIndex = 1;
    // Meshes lie in pairs, one pair per age: age 1 with g 0 gives index 2. With a list of two
    // meshes, the 15 percent of draws with age 1 point past the end.
    size_t meshIndex = static_cast<size_t>(ageIndex * 2 + g);
    // A short mesh list keeps the current mesh rather than reading past its end.
    if (meshIndex < genderMeshes.size()) {
      if (platform::Renderer* r = myRenderer.Get()) r->mesh = genderMeshes[meshIndex];
    }
    genderIndex = g;
  }
  // With fewer than two materials there is nothing to choose, and the renderer keeps what it has.
  if (myMaterials.size() >= 2) {
    int n = static_cast<int>(myMaterials.size());
    myMatIndex = rnd.Range(0, n - 1);
    if (myMatIndex == 2 || myMatIndex == 3) {
      // Makes these two rare by redrawing nine times in ten from the first half of the list. With
      // 4 materials, indices 2 and 3 each end at 0.25 * 0.1 = 2.5 percent, while 0 and 1 each
      // reach 47.5 percent.
      if (rnd.Value() < 0.9f) myMatIndex = rnd.Range(0, n / 2 - 1);
    } else if (myMatIndex >= 4) {
      // Rarer still: with 6 materials, index 4 is kept in 1/6 * 0.03 = 0.5 percent of draws. The
      // redraw covers 0 to 2 there, and a 2 drawn this way is not thinned out again.
      if (rnd.Value() < 0.97f) myMatIndex = rnd.Range(0, n / 2 - 1);
    }
    if (platform::Renderer* r = myRenderer.Get(); r && myMatIndex < static_cast<int>(materials_.size())) {
      r->sharedMaterial = materials_[static_cast<size_t>(myMatIndex)];
    }
  }
}

// Replaces the pack list that the perimeter alarms walk through. When another animal comes near an
// aggressive one, the listed animals are the ones sent to fight, so this animal joins in if the
// list contains it.
void EnemyBehaviorController::SetInitialParameters(
    const glm::vec3& newPos, const std::vector<platform::Ref<platform::GameObject>>& newPackDinos) {
  if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) idle->initPosition = newPos;
  myPackDinos.clear();
  myPackDinos = newPackDinos;
}

// The order of the tests matters: death first, then the meeting with a possible mate, then
// stealth, and last the animal's own temperament. Neutral animals do nothing when the player or a
// mate comes in.
void EnemyBehaviorController::PerimeterBreach(platform::Collider& colObj) {
  platform::GameObject& other = colObj.gameObject;
  if (other.CompareTag("Player") || other.CompareTag("Mate")) {
    if (IsDead()) return;
    core::SimManager* sim = core::SimManager::instance;
    if (!playerScript && sim) playerScript = sim->curPlayer;
    player::PlayerController* p = playerScript.Get();
    if (p && p->Feeding().carryingPrey && enemyIndex <= 9 && myEnemyType == EnemyType::fish) {
      if (sim) sim->family.FoundMate(&gameObject, enemyIndex);
      return;
    }
    // Tests the player even when it was a mate that crossed, so a stealthed player hides the mate
    // as well.
    if (p && p->Combat().isStealthed) return;
    if (myBehavior == BehaveType::Evasive) {
      EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get();
      EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
      // An animal already fleeing or fighting is left alone, and its pack is not alarmed a second
      // time.
      if ((ev && ev->IsEnabled()) || (ag && ag->IsEnabled())) return;
      if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) {
        idle->SetEnabled(false);
        idle->CancelAllInvokes();
      }
      if (ev) ev->SetEnabled(true);
      // Comes after this animal's own flight is switched on, so that it no longer counts as idle
      // and is passed over if the pack list contains it.
      FleeIdlePackMates();
      return;
    }
    if (myBehavior != BehaveType::Aggressive) return;
    EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
    if (ag && ag->isBoss && other.CompareTag("Mate")) return;
    ActivateAgressiveBehavior(true, nullptr);
    // ActivateAgressiveBehavior has just aimed at the closest family member, so the mate that
    // crossed is set afterwards to replace it. If the fight was already running, this line still
    // changes its target.
    if (other.CompareTag("Mate") && ag) ag->SetNewTarget(&other);
    return;
  }
  if (other.CompareTag("Enemy")) {
    if (IsDead()) return;
    auto* o = other.GetComponent<EnemyBehaviorController>();
    // The collider that crossed may belong to a child object of the other animal, so its parents
    // are searched too.
    if (!o) o = other.GetComponentInParent<EnemyBehaviorController>();
    // Animals with the same enemyIndex are of one kind here and do not provoke each other.
    if (!o || o == this || o->enemyIndex == enemyIndex) return;
    if (myBehavior == BehaveType::Aggressive) {
      EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
      if (ag && ag->isBoss) return;
      // Mates that are dead or already fighting are turned away inside ActivateAgressiveBehavior,
      // so the list needs no filter here.
      for (const auto& d : myPackDinos) {
        if (platform::GameObject* m = d.Get()) {
          if (auto* c = m->GetComponent<EnemyBehaviorController>())
            c->ActivateAgressiveBehavior(false, &o->gameObject);
        }
      }
      return;
    }
    EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get();
    EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
    // Evasive and neutral animals get this far, and they take alarm at an aggressive intruder but
    // not at a peaceful one.
    if (o->myBehavior != BehaveType::Aggressive) return;
    if ((ev && ev->IsEnabled()) || (ag && ag->IsEnabled())) return;
    FleeIdlePackMates();
  }
}

// Judged by the absence of fight and flight; the idle component itself is not asked.
bool EnemyBehaviorController::IsIdle() const {
  const EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
  const EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get();
  return !IsDead() && !(ag && ag->IsEnabled()) && !(ev && ev->IsEnabled());
}

// Flee does not call back into this method, so the alarm reaches the listed mates and does not run
// on through their own lists.
void EnemyBehaviorController::FleeIdlePackMates() {
  // A mate already fighting or fleeing keeps to what it is doing.
  for (const auto& d : myPackDinos) {
    if (platform::GameObject* m = d.Get()) {
      if (auto* c = m->GetComponent<EnemyBehaviorController>(); c && c->IsIdle()) c->Flee(false);
    }
  }
}

void EnemyBehaviorController::PerimeterExit(platform::Collider& colObj) {
  if (colObj.gameObject.CompareTag("Player") && enemyIndex <= 8 && myEnemyType == EnemyType::fish) {
    if (core::SimManager* sim = core::SimManager::instance) sim->family.LeftMate();
  }
}

// A neutral animal, which lets the player walk into its perimeter, does fight back here. An
// evasive one flees unless a fight is already under way, which it then continues.
void EnemyBehaviorController::React() {
  if (myBehavior == BehaveType::Aggressive || myBehavior == BehaveType::Neutral) {
    ActivateAgressiveBehavior(true, nullptr);
  } else if (EnemyAggressiveScript* ag = myAgressiveBehavior.Get(); !ag || !ag->IsEnabled()) {
    Flee(false);
  }
}

// Does nothing if the fight is already on, so callers may repeat it freely. With targetIsPlayer
// set, newTarget is ignored and the closest family member is taken, which need not be the player;
// without a SimManager the target is null.
void EnemyBehaviorController::ActivateAgressiveBehavior(bool targetIsPlayer,
                                                        platform::GameObject* newTarget) {
  EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
  if (!ag || ag->IsEnabled() || ag->dead) return;
  if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) {
    idle->SetEnabled(false);
    // Cancelled explicitly so that a timed call left over from idling cannot act in the middle of
    // the fight.
    idle->CancelAllInvokes();
  }
  if (EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get()) ev->SetEnabled(false);
  ag->SetEnabled(true);
  if (!myTransform) myTransform = &transform;
  platform::GameObject* target = newTarget;
  if (targetIsPlayer) {
    core::SimManager* sim = core::SimManager::instance;
    target = sim ? sim->family.GetClosestPackMember(transform.Position()) : nullptr;
  }
  ag->SetNewTarget(target);
  PlayAgitatedSound();
}

void EnemyBehaviorController::Flee(bool isInjured) {
  if (IsDead()) return;
  if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) {
    idle->SetEnabled(false);
    idle->CancelAllInvokes();
  }
  if (EnemyAggressiveScript* ag = myAgressiveBehavior.Get(); ag && ag->IsEnabled()) {
    ag->SetEnabled(false);
    // A fight that ends in flight ends the player's hold on this animal as giving up does.
    core::SimManager* sim = core::SimManager::instance;
    // The comparison keeps the player's hold on some other animal intact.
    if (sim && sim->targeting.curTarget.Get() == &gameObject) sim->targeting.LoseTarget();
  }
  EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get();
  if (ev) ev->SetEnabled(true);
  // Called after the component is enabled, so the injury is applied to a flight already under way.
  if (isInjured && ev) ev->Injured();
  // Left on, it would keep turning the animal toward its old fight target while it runs away.
  SetLookAtEnabled(false);
  PlayRandomSound(aggrivatedSounds);
}

// A request is dropped while the source is still playing, so calls do not pile up. The empty check
// must come before the draw, which would otherwise get the range 0 to -1; an unknown clip name
// stays silent.
void EnemyBehaviorController::PlayRandomSound(const std::vector<std::string>& sounds) {
  platform::AudioSource* audio = gameObject.GetComponent<platform::AudioSource>();
  if (!audio || audio->IsPlaying() || sounds.empty()) return;
  const std::string& name =
      sounds[static_cast<size_t>(scene.random.Range(0, static_cast<int>(sounds.size()) - 1))];
  if (auto clip = platform::AudioSystem::Of(scene).FindClip(name)) audio->PlayOneShot(clip);
}

void EnemyBehaviorController::PlayAgitatedSound() {
  if (IsDead()) return;
  PlayRandomSound(aggrivatedSounds);
}

void EnemyBehaviorController::ReturnToBase(platform::GameObject* lookTarget) {
  EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
  if (ag && ag->IsEnabled() && !ag->dead) ag->ReturnToBase(lookTarget);
}

// Fighting, fleeing or being carried counts as active at any distance. Otherwise the player must
// be nearer than 25 units, with exactly 25 not enough, and without a player the answer is false.
bool EnemyBehaviorController::CheckIsActive() const {
  const EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
  const EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get();
  if ((ag && ag->IsEnabled()) || (ev && ev->IsEnabled()) || isGrabbed) return true;
  const platform::GameObject* p = playerTransform.Get();
  return p && glm::distance(p->transform.Position(), transform.Position()) < kActiveDistance;
}

// Prefers a solid collider over a trigger, falls back to the first trigger, and gives null if
// there is none. It does not test whether the collider is enabled, so Released can find the one
// Grabbed switched off.
platform::Collider* EnemyBehaviorController::BodyCollider() const {
  std::vector<platform::Collider*> cols;
  gameObject.GetComponents(cols);
  for (platform::Collider* c : cols) {
    if (!c->isTrigger) return c;
  }
  return cols.empty() ? nullptr : cols.front();
}

void EnemyBehaviorController::SetLookAtEnabled(bool enabled) {
  if (auto* look = gameObject.GetComponent<platform::SmoothLookAt>()) look->SetEnabled(enabled);
}

// Hands the body over to the carrier: with collider and gravity off, neither contact nor falling
// works against being carried. Returns the animal's damage text position, or null if it has no
// fight component.
platform::GameObject* EnemyBehaviorController::Grabbed(platform::GameObject& newCarrier) {
  isGrabbed = true;
  myCarrier = &newCarrier;
  if (platform::Collider* c = BodyCollider()) c->SetEnabled(false);
  EnemyAggressiveScript* ag = myAgressiveBehavior.Get();
  // The panel is given up while the fight component is still enabled, before the next line
  // switches it off.
  if (ag) ag->LoseHealthPanel();
  if (ag) ag->SetEnabled(false);
  if (EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get()) ev->SetEnabled(false);
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->useGravity = false;
  SetLookAtEnabled(false);
  return ag ? ag->myDamageTextPosition.Get() : nullptr;
}

void EnemyBehaviorController::Released() {
  // Keeps the heading and clears pitch and roll, so the animal comes down upright however it was
  // held.
  transform.SetEulerAngles(glm::vec3(0.0f, transform.EulerAngles().y, 0.0f));
  if (platform::Rigidbody* rb = myRigidbody.Get()) {
    rb->useGravity = true;
    // VelocityChange ignores mass, so light and heavy animals get the same downward start of 1
    // unit per second.
    rb->AddForce(glm::vec3(0.0f, -1.0f, 0.0f), platform::ForceMode::VelocityChange);
  }
  isGrabbed = false;
  if (platform::Collider* c = BodyCollider()) c->SetEnabled(true);
  myCarrier.Reset();
  core::SimManager* sim = core::SimManager::instance;
  // In the den the animal stays where it was dropped; elsewhere its disappearance is scheduled.
  // Fight and flight stay off in both cases.
  if (sim && sim->dens.isInDen) {
    isInDen = true;
  } else {
    isInDen = false;
    if (EnemyAggressiveScript* ag = myAgressiveBehavior.Get()) ag->DelayedDissapear();
  }
}

// Switches off the three behaviours but leaves the repeating positioning step running.
void EnemyBehaviorController::TurnOffAllBehaviors() {
  if (EnemyAggressiveScript* ag = myAgressiveBehavior.Get()) ag->SetEnabled(false);
  if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) idle->SetEnabled(false);
  if (EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get()) ev->SetEnabled(false);
}

// For fish only the flag changes, because OnEnable already took their gravity away. Other animals
// lose gravity on entering and regain it on leaving; in between, HandleConstantPositioning sets
// their height.
void EnemyBehaviorController::SetWaterState(bool inWaterState) {
  isInWater = inWaterState;
  if (myEnemyType == EnemyType::fish) return;
  if (!myAnimation) {
    if (EnemyIdleBehavior* idle = myIdleBehavior.Get()) myAnimation = idle->myAnimation;
  }
  if (EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get()) ev->SetWaterState(inWaterState);
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->useGravity = !inWaterState;
  if (EnemyAggressiveScript* ag = myAgressiveBehavior.Get()) ag->canLevel = !inWaterState;
}

// One step: cast a ray down, settle the body on what it hits, probe for obstacles ahead, then
// adjust the swimming height. A carried or dead animal is left out, so the step does not pull
// against the carrier or move a carcass.
void EnemyBehaviorController::HandleConstantPositioning() {
  if (isGrabbed || IsDead() || !handlePositioning) return;
  auto* physics = scene.GetSystem<platform::PhysicsWorld>();
  if (!physics) return;
  const auto mask = static_cast<platform::LayerMask>(rayLayerMask);
  const platform::Rigidbody* self = myRigidbody.Get();
  EnemyIdleBehavior* idle = myIdleBehavior.Get();
  EnemyEvasiveBehavior* ev = myEvasiveBehavior.Get();
  const bool isFish = myEnemyType == EnemyType::fish;

  glm::vec3 pos = transform.Position();
  // Starts half a unit above the animal so that ground level with its feet is still found. A
  // rayLength of 5 therefore reaches 4.5 below its position.
  if (physics->Raycast(pos + glm::vec3(0, 0.5f, 0), glm::vec3(0, -1, 0), hit, rayLength, mask,
                       platform::QueryTriggerInteraction::Collide, self)) {
    if (Tagged(hit, "Ground") && !isFish) {
      glm::vec3 up = glm::normalize(hit.normal);
      glm::vec3 fwd = transform.Forward();
      // Removes the part of the forward direction that points out of the slope. On a rise with
      // normal (0, 0.8, -0.6), forward (0, 0, 1) becomes (0, 0.48, 0.64), which normalizes to (0,
      // 0.6, 0.8), straight uphill.
      glm::vec3 along = fwd - glm::dot(fwd, up) * up;
      // Facing straight along the normal leaves a zero vector, which cannot be normalized; the
      // tilt is then left for a later step.
      if (glm::length(along) > platform::math::kEpsilon) {
        glm::vec3 z = glm::normalize(along);
        glm::vec3 x = glm::normalize(glm::cross(up, z));
        glm::quat target = glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
        // Covers 30 percent of the remaining tilt per step at normal time scale and none while
        // time stands still. The clamp matters for scales above about 3.3, where the blend would
        // overshoot.
        glm::quat blended =
            glm::slerp(transform.Rotation(), target, platform::math::Clamp01(scene.time.timeScale * 0.3f));
        glm::vec3 e = platform::math::ToEuler(blended);
        // Takes pitch and roll from the blend and keeps the old heading, so that slopes do not
        // steer the animal.
        transform.SetEulerAngles(glm::vec3(e.x, transform.EulerAngles().y, e.z));
      }
    } else if (Tagged(hit, "Water Surface") && idle && idle->canFloat && !(ev && ev->IsEnabled())) {
      // Holds a floating animal slightly above the surface and upright. An animal in flight does
      // not float, as the condition shows.
      transform.SetPosition(glm::vec3(pos.x, hit.point.y + 0.1f, pos.z));
      transform.SetEulerAngles(glm::vec3(0.0f, transform.EulerAngles().y, 0.0f));
      if (!idle->isFloating) {
        idle->isFloating = true;
        if (platform::Rigidbody* rb = myRigidbody.Get()) rb->useGravity = false;
        idle->isGrounded = false;
      }
    } else if (isFish) {
      if (Tagged(hit, "Water Surface")) {
        // Keeps a fish at least half a unit under the surface: with the surface at 2, a fish at
        // 1.8 is moved to 1.5, while one at -3 stays put.
        pos.y = platform::math::Clamp(pos.y, -500.0f, hit.point.y - 0.5f);
        transform.SetPosition(pos);
      }
    } else if (!isInWater) {
      // Reached when a land animal outside water has something other than ground, or than a
      // surface it can float on, beneath it. The search from 200 above with length 250 reaches 50
      // below its present height, and a first hit on ground or wall gives the new height.
      platform::RaycastHit rescue;
      if (physics->Raycast(pos + glm::vec3(0, 200.0f, 0), glm::vec3(0, -1, 0), rescue, 250.0f, mask,
                           platform::QueryTriggerInteraction::Collide, self) &&
          (Tagged(rescue, "Ground") || Tagged(rescue, "Wall"))) {
        transform.SetPosition(glm::vec3(pos.x, rescue.point.y, pos.z));
      }
    }
    // Anything but water counts as footing. Once isGrounded is set, SetGrounded is not called
    // again on later steps unless the idle component says it is floating.
    if (!isFish && (!isGrounded || (idle && idle->isFloating)) && !Tagged(hit, "Water") &&
        !Tagged(hit, "Water Surface")) {
      isGrounded = true;
      if (idle) idle->SetGrounded(true);
    }
  }

  // Obstacle probe; it also lengthens the ground probe from the next step on.
  if (isFish || myEnemyType == EnemyType::forestAnimal) {
    rayLength = 5.0f;
    platform::GameObject* origin = avoidanceRayTransform.Get();
    glm::vec3 from = origin ? origin->transform.Position() : transform.Position();
    // Fish look along their own body; a land animal uses the probe object's direction if it has
    // one.
    glm::vec3 dir = isFish || !origin ? transform.Forward() : origin->transform.Forward();
    platform::RaycastHit probe;
    if (physics->Raycast(from, dir, probe, 5.0f, mask, platform::QueryTriggerInteraction::Collide, self)) {
      if (isFish && (Tagged(probe, "Ground") || Tagged(probe, "Wall"))) {
        // A small turn that repeats for as long as the probe still hits, which makes the fish
        // curve away over several steps.
        transform.Rotate(glm::vec3(0.0f, 3.0f, 0.0f));
      } else if (!isFish && (Tagged(probe, "Wall") || Tagged(probe, "Water") ||
                             Tagged(probe, "Water Surface") || Tagged(probe, "Building"))) {
        // Land animals turn more sharply, about 160 degrees a second. Ground is not among their
        // obstacles, so a rising slope ahead does not turn them.
        transform.Rotate(glm::vec3(0.0f, 16.0f, 0.0f));
      }
    }
  }

  if (isInWater && !isFish) {
    // Read again because the ground part of this step may have moved the animal since pos was
    // taken.
    glm::vec3 p = transform.Position();
    // Moves a tenth of the way per step toward half a body height below world height 0. At height
    // 2 the goal is -1, so an animal at 0 goes to -0.1 and then to -0.19.
    p.y = platform::math::Lerp(p.y, -0.5f * animalHeight, 0.1f);
    transform.SetPosition(p);
    if (swimAnimationName == "Swim") {
      if (platform::Animation* a = gameObject.GetComponent<platform::Animation>())
        a->Blend(swimAnimationName, 3.0f);
    }
  }
}

}  // namespace tw::wildlife
