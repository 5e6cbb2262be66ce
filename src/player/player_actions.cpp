/*
 * Turns presses, bites and hits into changes of the player's state, gated by shared flags such as
 * canAct, canMove and isAlive. An action typically checks the flags, clears some of them and
 * schedules a method by name to restore them later. BiteEnemy sorts a contact into grab, pounce,
 * lock-on or plain damage; a pounce slows time and holds the controls until PounceFinished settles
 * it. A held animal lives in curPrey and carryingPrey, a meal in curObjectToEat and
 * eatCompletionAmount. Vitals, quests and panels are reached through the SimManager, and the code
 * copes with there being none.
 */
#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family_panels.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "hud/skill_button.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/effects/camera_shake.h"
#include "platform/effects/smooth_look_at.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_slider.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "quests/quests.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"
#include "world/crop_script.h"
#include "world/flora.h"
#include "world/grass_mover.h"

// The action section of the player controller: bites and swipes, the pounce, lock-on, carrying,
// eating, marking, stealth, the three abilities, being hurt, sleep and the family interactions.
namespace tw::player {

namespace math = platform::math;

namespace {

// May be null, so callers test the result before using it.
core::SimManager* Sim() { return core::SimManager::instance; }

void SetActive(const platform::Ref<platform::GameObject>& o, bool active) {
  if (platform::GameObject* g = o.Get()) g->SetActive(active);
}

template <class C>
void SetColliderEnabled(const platform::Ref<C>& c, bool enabled) {
  if (C* collider = c.Get()) collider->SetEnabled(enabled);
}

// Without a manager this is false, so bites, swipes, marking and the three abilities are then
// refused.
bool HasEnergy() {
  core::SimManager* sim = Sim();
  return sim && sim->vitals.HasEnergy();
}

// Accepts null and returns null for it, so a non-null result also proves that the object exists.
// PounceFinished relies on this.
wildlife::EnemyAggressiveScript* FightOf(platform::GameObject* o) {
  return o ? o->GetComponent<wildlife::EnemyAggressiveScript>() : nullptr;
}

// A missing button counts as not cooling, and Fire does nothing for it, so an ability without its
// button has no cooldown.
bool Cooling(const platform::Ref<hud::SkillButton>& b) {
  hud::SkillButton* button = b.Get();
  return button && button->isCooling;
}

void Fire(const platform::Ref<hud::SkillButton>& b, float seconds) {
  if (hud::SkillButton* button = b.Get()) button->Fire(seconds);
}

constexpr float kRageFactor = 1.5f;

}  // namespace

// Invoke and CancelInvoke name their methods by string, which the compiler does not check. A name
// changed here must be changed in those calls too.
void PlayerController::AddActionMethods(platform::MethodTable& t) {
  using P = PlayerController;
  t.Add("Attack", &P::Attack);
  t.Add("Attack2", &P::Attack2);
  t.Add("ToggleStealthMode", &P::ToggleStealthMode);
  t.Add("Ability1", &P::Ability1);
  t.Add("Ability2", &P::Ability2);
  t.Add("Ability3", &P::Ability3);
  t.Add("StartEating", &P::StartEating);
  t.Add("StopEating", &P::StopEating);
  t.Add("ManualUnlockFromEnemy", &P::ManualUnlockFromEnemy);
  t.Add("Pee", &P::Pee);
  t.Add("Sleep", &P::Sleep);
  t.Add("WakeUp", &P::WakeUp);
  t.Add("EndRage", &P::EndRage);
  t.Add("DisableMouthCollider", &P::DisableMouthCollider);
  t.Add("DisableSwipeCollider", &P::DisableSwipeCollider);
  t.Add("CanAttack", &P::CanAttack);
  t.Add("CanAttack2", &P::CanAttack2);
  t.Add("CanPeeAgain", &P::CanPeeAgain);
  t.Add("CanStealthAgain", &P::CanStealthAgain);
  // This name leads to EnableEatCollider, not to the method spelled the same way.
  // ToggleEatCollider switches the collider off and then invokes this name; bound to itself, it
  // would switch the collider off again every 0.05 seconds and it would stay off.
  t.Add("ToggleEatCollider", &P::EnableEatCollider);
  t.Add("DisablePounceParticles", &P::DisablePounceParticles);
  t.Add("PlaySleepAnimation", &P::PlaySleepAnimation);
  t.Add("FinishedWrestling", &P::FinishedWrestling);
}

void PlayerController::DescribeActions(platform::FieldList<PlayerController>& f) {
  using P = PlayerController;
  f.Add("swipeCollider", &P::swipeCollider);
  f.Add("peeCollider", &P::peeCollider);
  f.Add("eatCollider", &P::eatCollider);
  f.Add("eatButton", &P::eatButton);
  f.Add("eatSlider", &P::eatSlider);
  f.Add("unlockFromEnemyButton", &P::unlockFromEnemyButton);
  f.Add("perfectPounceEffect", &P::perfectPounceEffect);
  f.Add("camLookScript", &P::camLookScript);
  f.Add("ability1CooldownSprite", &P::ability1CooldownSprite);
  f.Add("ability2CooldownScript", &P::ability2CooldownScript);
  f.Add("ability3CooldownSprite", &P::ability3CooldownSprite);
  f.Add("swallowClipName", &P::swallowClipName);
  f.Add("eatFromFloorClipName", &P::eatFromFloorClipName);
  f.Add("sleepClipName", &P::sleepClipName);
  f.Add("skill1ClipName", &P::skill1ClipName);
  f.Add("pawAnimationName", &P::pawAnimationName);
  f.Add("hurtAnimationNames", &P::hurtAnimationNames);
  f.Add("dodgeAnimationName", &P::dodgeAnimationName);
  f.Add("floatingText", &P::floatingText);
  f.Add("cameraShake", &P::cameraShake);
}

// Cross-fades to a random clip of the list. An empty list or a missing body leaves the current
// animation alone. The upper bound is the last index: three names ask for 0 to 2.
void PlayerController::ChooseFromList(const std::vector<std::string>& names, float fade) {
  platform::Animation* body = animationBody.Get();
  if (!body || names.empty()) return;
  const int k = scene.random.Range(0, static_cast<int>(names.size()) - 1);
  body->CrossFade(names[static_cast<size_t>(k)], fade);
}

// ---- bite and swipe ----

void PlayerController::Attack() {
  // The bite button also drops whatever is held.
  if (!canAct || !canAttack || carryingPrey || !isAlive || !HasEnergy()) {
    ReleasePrey();
    return;
  }
  platform::Animation* body = animationBody.Get();
  if (body && !attackClipNames.empty()) {
    // No new sound starts while the first attack clip is still playing, so quick bites do not pile
    // up. The test has to come before ChooseFromList, which may start that very clip.
    if (!body->IsPlaying(attackClipNames[0]) && !attackSoundClips.empty()) {
      const int k = scene.random.Range(0, static_cast<int>(attackSoundClips.size()) - 1);
      if (platform::AudioSource* a = myAudio.Get()) a->PlayOneShot(attackSoundClips[static_cast<size_t>(k)]);
    }
    ChooseFromList(attackClipNames, 0.2f);
    body->CrossFadeQueued(isSwimming ? swimClipName : battleIdleClipName, 0.3f);
  }
  if (platform::Rigidbody* rb = myRigidbody.Get())
    rb->AddForce(transform.Forward() * 4.0f, platform::ForceMode::VelocityChange);
  if (platform::ParticleSystem* p = startFastSwimParticle.Get()) p->Play();
  // The mouth can hit for 0.1 seconds. BiteEnemy closes it sooner when it meets a living target,
  // so the same bite does not count again.
  SetColliderEnabled(mouthCollider, true);
  Invoke("DisableMouthCollider", 0.1f);
  canAttack = false;
  // A modifier of 1.5 gives 0.4 seconds. The floor of 0.01 guards the division against zero and
  // negative modifiers and caps the wait at 60 seconds.
  const float cooldown = 0.6f / std::max(attackSpeedModifier, 0.01f);
  // A call still pending from an earlier bite would otherwise end this cooldown early.
  CancelInvoke("CanAttack");
  Invoke("CanAttack", cooldown);
  if (core::SimManager* sim = Sim()) {
    sim->playerActions.Attack(cooldown);
    sim->familyPanels.HideAllMateActions();
  }
}

void PlayerController::DisableMouthCollider() { SetColliderEnabled(mouthCollider, false); }
void PlayerController::DisableSwipeCollider() { SetColliderEnabled(swipeCollider, false); }

// Unlike the bite, the swipe needs ground contact, and a refused press leaves held prey alone. At
// an attack speed of 2 it is ready again after half a second.
void PlayerController::Attack2() {
  if (!canAct || !canAttack2 || !isGrounded || !isAlive || !HasEnergy()) return;
  canAttack2 = false;
  SetColliderEnabled(swipeCollider, true);
  Invoke("DisableSwipeCollider", 0.1f);
  const float speed = std::max(attackSpeedModifier, 0.01f);
  CancelInvoke("CanAttack2");
  Invoke("CanAttack2", 1.0f / speed);
  if (core::SimManager* sim = Sim()) sim->playerActions.Attack2(2.0f / speed);
  if (isRunning) StopRunning();
  ReleasePrey();
}

void PlayerController::CanAttack2() {
  canMove = true;
  canAttack2 = true;
  // Idle must not cut off a running or walking clip.
  if (!isRunning && !isWalking) PlayIdle();
}

// Gives back part of the damage as health, rounded down. At strength 10 the share is 10 * 0.005 +
// 0.05 = 0.1, so 25 damage yields 2 health.
void PlayerController::LifeSteal(int damage) {
  if (!lifeStealActive) return;
  const int gain = static_cast<int>((static_cast<float>(lifeStealEffectStrength) * 0.005f + 0.05f) *
                                    static_cast<float>(damage));
  if (core::SimManager* sim = Sim()) sim->vitals.LifestealHealthGain(gain);
  if (platform::UIFloatingText* t = floatingText.Get())
    t->Add("+" + std::to_string(gain), platform::Color::Green(), 0.5f);
}

// Settles contact with an animal. One without a fight behaviour is ignored, a dead one is picked
// up or makes the player let go, and a living one is pounced on or bitten. A pounce ends the
// method early, as its damage comes later.
void PlayerController::BiteEnemy(platform::GameObject& target) {
  wildlife::EnemyAggressiveScript* f = FightOf(&target);
  if (!f) return;
  core::SimManager* sim = Sim();
  if (f->dead) {
    // A carcass is taken into the mouth unless something is already held, a fight is locked on or
    // it is a boss. In those cases the bite drops whatever is held.
    if (carryingPrey || lockedOnEnemy || f->isBoss) {
      ReleasePrey();
    } else {
      DisableMouthCollider();
      GrabPrey(target, false, f->maxEatLevel);
    }
    return;
  }
  DisableMouthCollider();
  const PlayableAnimal* kind = Animal();
  // This describes the kind, one that can neither jump nor fly, and not whether the player touches
  // the ground now.
  const bool grounded = kind && !kind->canJump && !kind->canFly;
  // A positive forceAmount satisfies the last condition with either camera mode. With an unlocked
  // camera a negative one or a turn will do as well: -0.5 passes there but fails when the camera
  // is locked.
  const bool pounceRule =
      grounded && !f->isBoss && f->canInstaKill && isRunning &&
      (forceAmount > 0.0f || (!cameraIsLocked && (forceAmount != 0.0f || rotateAmount != 0.0f)));
  bool pounced = false;
  if (pounceRule) {
    // With prey already held no pounce starts, and no lock-on either; the bite goes on below as
    // plain damage.
    if (!carryingPrey) {
      pounced = true;
      platform::GameObject* first = f->pounceTargets.empty() ? nullptr : f->pounceTargets[0].Get();
      if (first) {
        glm::vec3 to = first->transform.Position() - transform.Position();
        // Dropping the height keeps the turn level. A target straight above or below then leaves a
        // zero vector, which has no direction to look in, hence the length test.
        to.y = 0.0f;
        if (glm::length(to) > 0.0001f) transform.SetRotation(math::LookRotation(to));
      }
      ChangeCameraFOV(90.0f);
      StopRunning();
      canAct = false;
      canMove = false;
      // PounceFinished finds its victim through this reference.
      tempPounceObject = target;
      camera::ChaseCamera* cam = myCamController.Get();
      // The look-at component takes over the camera from here, and PounceFinished hands it back.
      if (cam) cam->SetEnabled(false);
      if (platform::SmoothLookAt* look = camLookScript.Get()) {
        look->SetTarget(first);
        look->SetEnabled(true);
      }
      if (sim) sim->targeting.ShowPounceTargets(f->pounceTargets);
      if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity.y = 0.0f;
      platform::GameObject* zoom = f->camZoomPosition.Get();
      if (cam && zoom) {
        platform::TweenOptions o;
        o.ease = platform::Ease::InSine;
        // At the time scale set below, a one-second tween in scaled time would take 100 real
        // seconds.
        o.unscaledTime = true;
        platform::TweenSystem::Of(scene).MoveTo(cam->gameObject, zoom->transform.Position(), 1.0f, o);
      }
      // Both values shrink by the same factor: 0.02 * 0.01 = 0.0002. Physics therefore keeps its
      // 50 steps per real second while the world runs a hundred times slower.
      scene.time.timeScale = 0.01f;
      scene.time.fixedDeltaTime = 0.0002f;
      if (platform::Animation* body = animationBody.Get(); body && !pounceClipName.empty()) {
        body->Play(pounceClipName);
        if (platform::AnimationState* s = body->State(pounceClipName)) s->SetNormalizedTime(0.25f);
      }
    }
  } else if (!f->oneHitWonder) {
    LockOnToEnemy(target);
  }
  if (isRunning) StopRunning();
  // PounceFinished deals the damage of a pounce. Leaving here also keeps forceCrit unspent for a
  // later bite.
  if (pounced) return;
  int d = attackDamage;
  // A modifier of 2 puts the threshold at 0.1. The random draw stands first, so it is taken even
  // when forceCrit decides the result; swapping the two would change the sequence of later draws.
  const bool crit = scene.random.Value() < critChanceModifier * 0.05f || forceCrit;
  if (crit) d *= 3;
  if (f->Bitten(d, crit, false, false, false, false, false, false, false, false, &gameObject)) {
    LifeSteal(d);
    if (sim) sim->targeting.UpdateTargetEnemy(&target, f->enemyName, f->GetCurHealthPercentage(), f->isBoss);
  }
  // This has an effect only if the bitten animal is the one locked on.
  if (f->dead) UnlockFromEnemy(&target, false);
  // Such an animal goes straight into the mouth, whatever Bitten returned, and was not locked on
  // above.
  if (f->oneHitWonder) GrabPrey(target, false, f->maxEatLevel);
  forceCrit = false;
}

// ---- the pounce ----

void PlayerController::PounceFinished(float completion) {
  // A pounce with no targets reports 0 of 0: a fraction that is not a number counts as a miss.
  const float p = std::isfinite(completion) ? std::max(completion, 0.0f) : 0.0f;
  // Normal time comes back first, and on a miss as well, or the game would stay slowed.
  scene.time.timeScale = 1.0f;
  scene.time.fixedDeltaTime = 0.02f;
  ToggleEatCollider();
  core::SimManager* sim = Sim();
  platform::GameObject* prey = tempPounceObject.Get();
  wildlife::EnemyAggressiveScript* f = FightOf(prey);
  // A non-null f implies a non-null prey, so prey is used below without a further test.
  if (p != 0.0f && f) {
    const bool perfect = p >= 1.0f;
    bool landed = false;
    int damage = attackDamage;
    if (perfect) {
      if (platform::GameObject* fx = perfectPounceEffect.Get()) {
        fx->transform.SetPosition(prey->transform.Position());
        fx->SetActive(true);
      }
      landed = f->Bitten(damage, false, true, false, false, false, false, false, false, false, &gameObject);
    } else {
      // A partial pounce is scaled by ten times its completion: 20 attack damage at 0.5 gives 100.
      // It sets the flag BiteEnemy uses for a critical hit, while a perfect pounce passes the
      // unscaled damage with the next flag instead.
      damage = static_cast<int>(static_cast<float>(attackDamage) * p * 10.0f);
      landed = f->Bitten(damage, true, false, false, false, false, false, false, false, false, &gameObject);
    }
    if (landed) {
      LifeSteal(damage);
      if (sim) sim->targeting.UpdateTargetEnemy(prey, f->enemyName, f->GetCurHealthPercentage(), f->isBoss);
    }
    if (perfect) {
      const PlayableAnimal* kind = Animal();
      // A kind with knockbackPounce throws the animal up, so it must not be put into the mouth as
      // well.
      if (kind && kind->knockbackPounce) {
        f->LaunchIntoTheAir();
      } else {
        GrabPrey(*prey, false, f->maxEatLevel);
      }
    }
  }
  if (platform::SmoothLookAt* look = camLookScript.Get()) {
    look->SetEnabled(false);
    look->SetTarget(nullptr);
  }
  TweenFieldOfView(55.0f, 0.7f);
  // In the point-of-view mode the chase camera stays as it is, since POVCamera sets the view.
  if (isPOV) {
    POVCamera();
  } else if (camera::ChaseCamera* cam = myCamController.Get()) {
    cam->SetEnabled(true);
  }
  // With the victim forgotten, a second call finds nothing to damage.
  tempPounceObject.Reset();
  // BiteEnemy cleared canAct and canMove, and this method does not set them itself; AllowAct is
  // due 0.2 seconds later.
  Invoke("AllowAct", 0.2f);
  Invoke("DisablePounceParticles", 2.0f);
  Run();
}

void PlayerController::DisablePounceParticles() { SetActive(perfectPounceEffect, false); }

void PlayerController::ToggleEatCollider() {
  SetColliderEnabled(eatCollider, false);
  Invoke("ToggleEatCollider", 0.05f);
}

void PlayerController::EnableEatCollider() { SetColliderEnabled(eatCollider, true); }

// ---- lock-on ----

void PlayerController::LockOnToEnemy(platform::GameObject& enemy) {
  // With a free or point-of-view camera there is no lock-on, and the bite that led here just does
  // its damage.
  if (!cameraIsLocked || isPOV) return;
  lockedOnEnemy = true;
  curTarget = enemy;
  // One tenth of the velocity remains, so a speed of 5 drops to 0.5.
  if (platform::Rigidbody* rb = myRigidbody.Get())
    rb->velocity = math::Lerp(rb->velocity, glm::vec3(0.0f), 0.9f);
  if (camera::ChaseCamera* cam = myCamController.Get()) cam->SetIsLockedOn(true);
  SetActive(unlockFromEnemyButton, true);
}

// With force the lock ends whatever its target. Otherwise the given animal must be the current
// target, so the death of another one leaves the lock alone, and two nulls do not count as a
// match.
void PlayerController::UnlockFromEnemy(platform::GameObject* killedEnemy, bool force) {
  platform::GameObject* target = curTarget.Get();
  if (!force && !(target && killedEnemy == target)) return;
  curTarget.Reset();
  lockedOnEnemy = false;
  isHuntingMode = false;
  if (camera::ChaseCamera* cam = myCamController.Get()) {
    cam->SetIsLockedOn(false);
    cam->SetHuntingMode(false);
  }
  SetActive(unlockFromEnemyButton, false);
}

// ---- carrying ----

void PlayerController::GrabPrey(platform::GameObject& prey, bool /*needDrag*/, int /*sizeLevel*/) {
  // One animal at a time: either the flag or the reference is enough to refuse. ReleasePrey clears
  // both.
  if (carryingPrey || curPrey) return;
  UnlockFromEnemy(nullptr, true);
  curPrey = prey;
  carryingPrey = true;
  platform::GameObject* grabPoint = nullptr;
  if (auto* c = prey.GetComponent<wildlife::EnemyBehaviorController>()) grabPoint = c->Grabbed(gameObject);
  const PlayableAnimal* kind = Animal();
  if (platform::GameObject* mouth = kind ? kind->mouthTreatPosition.Get() : nullptr) {
    // The distance from the animal's origin to its grab point is measured before the new parent
    // moves it. Dividing by 100 times the player's scale turns it into a local offset: 0.5 at
    // scale 0.02 gives -0.25. A zero scale or a missing grab point gives no offset.
    const float g =
        grabPoint ? glm::length(prey.transform.Position() - grabPoint->transform.Position()) : 0.0f;
    const float scaleX = transform.LocalScale().x;
    const float x = scaleX != 0.0f ? -g / (100.0f * scaleX) : 0.0f;
    prey.transform.SetParent(&mouth->transform, false);
    prey.transform.SetLocalPosition({x, 0.0f, 0.0f});
    prey.transform.SetLocalEulerAngles({270.0f, 90.0f, 0.0f});
  }
  isDragging = false;
  if (auto* col = prey.GetComponent<platform::Collider>()) col->SetEnabled(false);
  // Motion is zeroed and the body made kinematic, so that physics does not pull the animal away
  // from its new parent. ReleasePrey makes it dynamic again.
  if (auto* rb = prey.GetComponent<platform::Rigidbody>()) {
    rb->velocity = glm::vec3(0.0f);
    rb->angularVelocity = glm::vec3(0.0f);
    rb->isKinematic = true;
  }
  SetActive(eatButton, false);
}

void PlayerController::CarryBaby(platform::GameObject& pup) {
  // A pup is picked up while swimming with nothing held and no lock-on, and not at age index 2.
  if (carryingPrey || curPrey || !isSwimming || lockedOnEnemy || curAgeIndex == 2) return;
  curPrey = pup;
  carryingPrey = true;
  if (auto* m = pup.GetComponent<family::MateBehaviorController>()) m->Grabbed(gameObject);
  const PlayableAnimal* kind = Animal();
  if (platform::GameObject* hold = kind ? kind->babyHoldPosition.Get() : nullptr) {
    pup.transform.SetParent(&hold->transform, false);
    pup.transform.SetLocalPosition(glm::vec3(0.0f));
    pup.transform.SetLocalEulerAngles({0.0f, 90.0f, 90.0f});
  }
  if (auto* rb = pup.GetComponent<platform::Rigidbody>()) {
    rb->velocity = glm::vec3(0.0f);
    rb->isKinematic = true;
  }
  if (core::SimManager* sim = Sim()) sim->quests.HideAllQuestActions();
}

// May be called with nothing held: the steps on the animal are skipped and the flags are simply
// cleared again. Many actions call it without testing first.
void PlayerController::ReleasePrey() {
  platform::GameObject* prey = curPrey.Get();
  if (prey) {
    // Pups and mates are told through their family controller, other animals through the wild one.
    // This mirrors CarryBaby and GrabPrey.
    if (prey->CompareTag("Puppy") || prey->CompareTag("Mate")) {
      if (auto* m = prey->GetComponent<family::MateBehaviorController>()) m->Released();
    } else if (auto* c = prey->GetComponent<wildlife::EnemyBehaviorController>()) {
      c->Released();
    }
    if (auto* rb = prey->GetComponent<platform::Rigidbody>()) rb->isKinematic = false;
    prey->transform.SetParent(nullptr);
  }
  carryingPrey = false;
  isDragging = false;
  // GrabPrey and CarryBaby refuse while this reference is set.
  curPrey.Reset();
}

// True for a held wild animal other than a babyenemy. A carried pup gives false, although
// carryingPrey is set for it too.
bool PlayerController::CheckForCarryingPrey() const {
  if (!carryingPrey && !isDragging) return false;
  platform::GameObject* prey = curPrey.Get();
  if (!prey || !prey->CompareTag("Enemy")) return false;
  auto* c = prey->GetComponent<wildlife::EnemyBehaviorController>();
  return c && c->myEnemyType != wildlife::EnemyBehaviorController::EnemyType::babyenemy;
}

bool PlayerController::GetIsCarnivore() const {
  const PlayableAnimal* kind = Animal();
  return kind && kind->isCarnivore;
}

// ---- fish ----

void PlayerController::EatFish(platform::GameObject& fish) {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(swallowClipName, 0.5f);
  if (chewSoundClip) platform::AudioSystem::Of(scene).PlayClipAtPoint(chewSoundClip, transform.Position());
  const glm::vec3 fishPos = fish.transform.Position();
  if (core::SimManager* sim = Sim()) sim->prey.EatFish(fishPos);
  fish.SetActive(false);
  glm::vec3 to = fishPos - transform.Position();
  to.y = 0.0f;
  if (glm::length(to) > 0.0001f) {
    transform.SetRotation(math::LookRotation(to));
    // The chase camera steers the body's rotation, so it is given the new yaw; otherwise it could
    // turn the player back.
    if (camera::ChaseCamera* cam = myCamController.Get())
      cam->SetNewRotationY(math::Yaw(transform.Rotation()));
  }
  // Unlike the turn above, this direction keeps its height. The glide ends 0.3 units from the fish
  // on the player's side: from 2 units away it covers 1.7 in 0.2 seconds.
  const glm::vec3 toPlayer = transform.Position() - fishPos;
  const float len = glm::length(toPlayer);
  const glm::vec3 spot = len > 0.0001f ? fishPos + toPlayer / len * 0.3f : fishPos;
  platform::TweenSystem::Of(scene).MoveTo(gameObject, spot, 0.2f);
  if (platform::CameraShake* c = cameraShake.Get()) c->Shake();
}

// ---- timed eating ----

void PlayerController::ShowEatAction(platform::GameObject& food) {
  // The latest food in reach replaces an earlier one.
  curObjectToEat = food;
  SetActive(eatButton, true);
  if (core::SimManager* sim = Sim()) sim->quests.RepositionCollectGrid();
}

void PlayerController::HideEatAction(platform::GameObject& food) {
  // Leaving food that another has already replaced must not clear the current offer or its
  // progress.
  if (curObjectToEat.Get() != &food) return;
  eatCompletionAmount = 0.0f;
  platform::SetSliderValue(eatSlider, 0.0f);
  curObjectToEat.Reset();
  // Only a meal in progress holds the controls; leaving the food must not free a pounce or a wrestle.
  if (isEating) {
    canAct = true;
    canMove = true;
  }
  isEating = false;
  SetActive(eatButton, false);
  if (core::SimManager* sim = Sim()) sim->quests.RepositionCollectGrid();
}

void PlayerController::StartEating() {
  platform::GameObject* food = curObjectToEat.Get();
  // A dead animal does not start a meal, nor does a press with nothing in reach.
  if (!isAlive || !food || !food->ActiveInHierarchy()) return;
  canAct = false;
  canMove = false;
  // The completion is not reset here, so a meal broken off by StopEating resumes from what is left
  // of it.
  isEating = true;
  StopRunning();
  if (platform::AudioSource* loop = eatingLoop.Get()) loop->Play();
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(eatFromFloorClipName, 0.2f);
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  if (core::SimManager* sim = Sim()) {
    sim->pack.MakeFamilyEat(food);
    sim->prey.PlayWaterExplosion(food->transform.Position());
  }
  if (food->CompareTag("Enemy")) {
    if (auto* f = FightOf(food)) f->GetHealthPanel();
  } else if (food->CompareTag("GrassEdible")) {
    if (auto* plant = food->GetComponent<world::GrassMover>()) plant->ShakePlant();
  }
  ReleasePrey();
}

// Keeps the food and the progress, unlike CancelEating; StepEating then lets the progress drain.
// The test on isEating stops a late call from freeing controls that a pounce or wrestle holds.
void PlayerController::StopEating() {
  if (!isEating) return;
  canAct = true;
  canMove = true;
  isEating = false;
  PlayIdle();
  if (platform::AudioSource* loop = eatingLoop.Get()) loop->Stop();
}

// Progress depends on the number of calls, not on elapsed time. A full meal takes about 100 calls
// at 0.01 each. Once it is broken off, the bar falls ten times more slowly: a half-eaten meal
// needs about 500 calls to drain.
void PlayerController::StepEating() {
  if (isEating) {
    if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
    eatCompletionAmount += 0.01f;
    platform::SetSliderValue(eatSlider, eatCompletionAmount);
    if (eatCompletionAmount >= 1.0f) {
      EatingComplete();
    } else if (platform::Animation* body = animationBody.Get(); body && !body->IsPlaying()) {
      // The clip is started again when nothing is playing, so the body keeps eating for the whole
      // meal.
      body->CrossFade(eatFromFloorClipName, 0.3f);
    }
  } else if (eatCompletionAmount > 0.0f) {
    eatCompletionAmount -= 0.001f;
    platform::SetSliderValue(eatSlider, eatCompletionAmount);
  }
}

// Settles a full meal by the food's tag. The reward needs both the food and a manager, but the
// progress, the button and the controls are reset in either case, so food that vanished cannot
// leave the player stuck.
void PlayerController::EatingComplete() {
  eatCompletionAmount = 0.0f;
  platform::SetSliderValue(eatSlider, 0.0f);
  isEating = false;
  if (platform::AudioSource* loop = eatingLoop.Get()) loop->Stop();
  core::SimManager* sim = Sim();
  platform::GameObject* food = curObjectToEat.Get();
  if (food && sim) {
    sim->prey.PlayWaterExplosion(food->transform.Position());
    if (food->CompareTag("Enemy")) {
      wildlife::EnemyAggressiveScript* f = FightOf(food);
      // A carcass feeds in portions: a full meal takes one eat level, and with none left there is
      // no reward.
      if (f && f->eatenLevel > 0) {
        f->LoseEatLevel();
        sim->prey.EatEnemy(food, false);
      }
    } else if (food->CompareTag("Crop")) {
      EatCrop(*food);
    } else if (food->CompareTag("Egg")) {
      EatEgg(*food);
    } else if (food->CompareTag("GrassEdible")) {
      // Eaten grass is lowered by 6 units and handed to the flora routine, instead of being
      // deactivated as fish and eggs are.
      food->transform.SetPosition(food->transform.Position() - glm::vec3(0.0f, 6.0f, 0.0f));
      sim->prey.EatGrass();
      sim->StartRoutine("RepositionGrass", sim->flora.RepositionGrass(food, "FaunaMoverFar", false, false,
                                                                      false, 0.0f, glm::vec3(0.0f), false));
    }
  }
  PlayIdle();
  SetActive(eatButton, false);
  ToggleEatCollider();
  canMove = true;
  canAct = true;
}

void PlayerController::EatCrop(platform::GameObject& crop) {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(swallowClipName, 0.5f);
  if (chewSoundClip) platform::AudioSystem::Of(scene).PlayClipAtPoint(chewSoundClip, transform.Position());
  if (core::SimManager* sim = Sim()) sim->prey.EatCrop();
  if (auto* c = crop.GetComponent<world::CropScript>()) c->CropEaten();
}

void PlayerController::EatEgg(platform::GameObject& egg) {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(swallowClipName, 0.5f);
  if (chewSoundClip) platform::AudioSystem::Of(scene).PlayClipAtPoint(chewSoundClip, transform.Position());
  core::SimManager* sim = Sim();
  if (sim) sim->pack.EatTreat(egg.transform.Position());
  egg.SetActive(false);
  if (sim) sim->pack.GainTreat(scene.random.Range(0, 2));
}

void PlayerController::CancelEating() {
  // A hit during a pounce, a camera cut or a wrestle must leave the controls where they are.
  const bool wasEating = isEating;
  isEating = false;
  // With the food and progress gone, the meal must be offered again through ShowEatAction.
  curObjectToEat.Reset();
  eatCompletionAmount = 0.0f;
  platform::SetSliderValue(eatSlider, 0.0f);
  SetActive(eatButton, false);
  if (wasEating) {
    canMove = true;
    canAct = true;
  }
  if (platform::AudioSource* loop = eatingLoop.Get()) loop->Stop();
}

// ---- being hurt ----

void PlayerController::HurtPlayer(int dmgAmount, bool isDodgeable) {
  // Sleep clears isAlive as well, so hits on a sleeping player are ignored.
  if (!isAlive) return;
  platform::Animation* anim = myAnimation ? myAnimation.Get() : animationBody.Get();
  // A modifier of 3 puts the threshold at 0.15. A hit that cannot be dodged takes no random draw
  // here.
  if (isDodgeable && scene.random.Value() < dodgeChanceModifier * 0.05f) {
    if (platform::UIFloatingText* t = floatingText.Get()) t->Add("Dodge", platform::Color::White(), 0.5f);
    if (anim && isGrounded && !dodgeAnimationName.empty()) anim->CrossFade(dodgeAnimationName, 0.2f);
  } else {
    const std::vector<std::string>& hurt = hurtAnimationNames.empty() ? hitClipNames : hurtAnimationNames;
    // A meal, a pounce and a wrestle all clear canAct, so the hurt clip does not break into them.
    // CancelEating may set it again, so it has to stay after this test.
    if (anim && canAct && !hurt.empty()) {
      const int k = scene.random.Range(0, static_cast<int>(hurt.size()) - 1);
      anim->CrossFade(hurt[static_cast<size_t>(k)], 0.2f);
    }
    if (core::SimManager* sim = Sim()) sim->vitals.PlayerHit(dmgAmount);
    if (platform::UIFloatingText* t = floatingText.Get())
      t->Add(std::to_string(-dmgAmount), platform::Color::Red(), 0.5f);
    if (platform::CameraShake* c = cameraShake.Get()) c->Shake();
  }
  // A dodged attack ends the meal and the stealth just as a hit does.
  CancelEating();
  isStealthed = false;
}

// ---- marking and stealth ----

void PlayerController::Pee() {
  if (!canAct || !canPee || !isGrounded || !isAlive || !HasEnergy() || isSwimming) return;
  SetColliderEnabled(peeCollider, true);
  canPee = false;
  // The controls are held until CanPeeAgain runs 1.5 seconds later. It also closes the collider
  // opened above.
  canMove = false;
  canAct = false;
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  if (core::SimManager* sim = Sim()) sim->playerActions.Pee(1.0f);
  CancelInvoke("CanPeeAgain");
  Invoke("CanPeeAgain", 1.5f);
  if (isRunning) StopRunning();
  ReleasePrey();
  isStealthed = false;
}

void PlayerController::CanPeeAgain() {
  SetColliderEnabled(peeCollider, false);
  canMove = true;
  canPee = true;
  canAct = true;
}

// Leaving stealth is free at any time, while entering it starts a 5-second wait that keeps running
// after an early exit.
void PlayerController::ToggleStealthMode() {
  if (isStealthed) {
    isStealthed = false;
  } else if (!lockedOnEnemy && canGoStealth && !isSwimming) {
    isStealthed = true;
    StopRunning();
    canGoStealth = false;
    CancelInvoke("CanStealthAgain");
    Invoke("CanStealthAgain", 5.0f);
    if (core::SimManager* sim = Sim()) sim->playerActions.Attack3(5.0f);
  }
  // This stands outside both branches, so even a press that changes nothing drops the held animal.
  ReleasePrey();
}

// ---- abilities ----

void PlayerController::Ability1() {
  if (Cooling(ability1CooldownSprite) || !canAct || !HasEnergy()) return;
  if (isRunning && isGrounded) StopRunning();
  if (!isSwimming) {
    // The skill clip is blended in rather than cross-faded, and left out while swimming.
    if (platform::Animation* body = animationBody.Get()) body->Blend(skill1ClipName, 1.0f, 0.2f);
  }
  // Attack speed shortens the wait: a modifier of 1.5 gives 40 seconds.
  Fire(ability1CooldownSprite, 60.0f / std::max(attackSpeedModifier, 0.01f));
  if (core::SimManager* sim = Sim()) sim->hud.ActivateAbility1();
}

void PlayerController::Ability2() {
  if (Cooling(ability2CooldownScript) || !canAct || !HasEnergy()) return;
  if (core::SimManager* sim = Sim()) sim->vitals.StartHealing();
  // This cooldown is fixed and does not follow the attack speed, unlike those of the other two
  // abilities.
  Fire(ability2CooldownScript, 90.0f);
}

void PlayerController::Ability3() {
  if (Cooling(ability3CooldownSprite) || !canAct || !HasEnergy()) return;
  // The order matters: Enrage may raise attackSpeedModifier, and the cooldown is computed from the
  // raised value. From a base of 1 it is then 120 seconds instead of 180.
  Enrage();
  Fire(ability3CooldownSprite, 180.0f / std::max(attackSpeedModifier, 0.01f));
}

void PlayerController::Enrage() {
  // A rage still running is undone first, so that the values saved below are the plain ones.
  // Otherwise a run modifier of 1 would be saved as 1.5, rise to 2.25 and fall back to 1.5 at the
  // end.
  if (isEnraged) EndRage();
  nonRageAtkModifier = attackDamageModifier;
  nonRageAtkSpeedModifier = attackSpeedModifier;
  nonRageRunSpeedModifier = runSpeedModifier;
  rageRunFactor_ = kRageFactor;
  // The run speed rises at any level, the attack damage from ability2Level 2 and the attack speed
  // from 3.
  rageAtkFactor_ = ability2Level > 1 ? kRageFactor : 1.0f;
  rageAtkSpeedFactor_ = ability2Level > 2 ? kRageFactor : 1.0f;
  runSpeedModifier *= rageRunFactor_;
  attackDamageModifier *= rageAtkFactor_;
  attackSpeedModifier *= rageAtkSpeedFactor_;
  // The bite's damage itself changes only at the next level-up or attribute change.
  isEnraged = true;
  CancelInvoke("EndRage");
  Invoke("EndRage", 15.0f);
}

void PlayerController::EndRage() {
  // The timer is cancelled even when no rage is on, so that a leftover call cannot cut a later one
  // short.
  CancelInvoke("EndRage");
  if (!isEnraged) return;
  // Copying the saved values back, rather than dividing by the factors, restores them exactly.
  attackDamageModifier = nonRageAtkModifier;
  attackSpeedModifier = nonRageAtkSpeedModifier;
  runSpeedModifier = nonRageRunSpeedModifier;
  rageAtkFactor_ = rageAtkSpeedFactor_ = rageRunFactor_ = 1.0f;
  isEnraged = false;
}

// For a modifier recomputed during a rage. It must hold the plain value on entry, which becomes
// the one EndRage restores, and is then raised again: 1.2 with a factor of 1.5 saves 1.2 and
// leaves 1.8. A second call without recomputing would raise it twice.
void PlayerController::RebaseRage(float& modifier, float& nonRage, float factor) {
  if (!isEnraged) return;
  nonRage = modifier;
  modifier *= factor;
}

// A rage in progress keeps the factors chosen when it began; new levels count from the next
// Enrage. The fourth level is ignored.
void PlayerController::SetAbilityLevels(int level1, int level2, int level3, int /*level4*/) {
  ability1Level = level1;
  ability2Level = level2;
  ability3Level = level3;
}

// ---- sleep ----

void PlayerController::Sleep() {
  // Sleep borrows the flag for being alive, which shuts out bites, meals and damage until WakeUp
  // sets it again.
  isAlive = false;
  canAct = false;
  if (isRunning) StopRunning();
  ReleasePrey();
  Invoke("PlaySleepAnimation", 0.1f);
}

void PlayerController::PlaySleepAnimation() {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(sleepClipName, 0.2f);
}

void PlayerController::WakeUp() {
  // The flags come back before the body is looked up, so a missing animation cannot leave the
  // player asleep.
  isAlive = true;
  canAct = true;
  platform::Animation* body = animationBody.Get();
  if (!body) return;
  body->CrossFade(thrashClipName, 0.5f);
  if (!idleClipNames.empty()) {
    const int k = scene.random.Range(0, static_cast<int>(idleClipNames.size()) - 1);
    body->CrossFadeQueued(idleClipNames[static_cast<size_t>(k)], 0.8f);
  }
}

// ---- family interactions ----

void PlayerController::PawMate(platform::GameObject* /*mate*/, int /*mateStage*/) {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(pawAnimationName, 0.2f);
}

void PlayerController::SnuggleMate(platform::GameObject* /*mate*/, int /*mateStage*/) {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(snuggleAnimationName, 0.2f);
}

void PlayerController::WrestleMate(platform::GameObject* mate, int mateStage) {
  if (!mate) return;
  canAct = false;
  canMove = false;
  // A kinematic body can be placed right on the mate without physics pushing it off.
  // FinishedWrestling undoes this.
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->isKinematic = true;
  glm::vec3 spot = mate->transform.Position();
  // At age index 2 the height depends on the mate's stage: 0.1 above it at stage 0, 0.05 at stage
  // 1 and level with it at stage 2.
  if (curAgeIndex == 2) spot.y = mate->transform.Position().y + 0.1f - 0.05f * static_cast<float>(mateStage);
  transform.SetPosition(spot);
  // If the body or the clip is missing the length stays 0, and FinishedWrestling is still
  // scheduled, so the controls come back.
  float length = 0.0f;
  if (platform::Animation* body = animationBody.Get()) {
    body->CrossFade(wrestleAnimationName, 0.3f);
    if (const platform::AnimationState* s = body->State(wrestleAnimationName)) length = s->Length();
  }
  Invoke("FinishedWrestling", length);
}

void PlayerController::FinishedWrestling() {
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->isKinematic = false;
  canMove = true;
  canAct = true;
}

// ---- hits for scene effects ----

void PlayerController::StunEnemy(platform::GameObject& enemy) {
  if (auto* f = FightOf(&enemy)) f->StunEnemy();
}

// Deals twice the attack damage, with no critical roll and no life steal. From ability3Level 2 on,
// two further flags are passed to Bitten. A dead animal is skipped, and the target display is
// updated when Bitten returns true.
void PlayerController::NovaBlastHit(platform::GameObject& enemy) {
  wildlife::EnemyAggressiveScript* f = FightOf(&enemy);
  if (!f || f->dead) return;
  const bool strong = ability3Level > 1;
  if (f->Bitten(2 * attackDamage, false, false, false, false, strong, false, false, strong, false,
                &gameObject)) {
    if (core::SimManager* sim = Sim())
      sim->targeting.UpdateTargetEnemy(&enemy, f->enemyName, f->GetCurHealthPercentage(), f->isBoss);
  }
}

}  // namespace tw::player
