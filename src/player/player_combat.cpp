/*
 * Carries out the player's fighting: it tests whether an action is allowed, sets off animation,
 * colliders and cooldowns, and deals or takes damage. A bite has two stages: Attack opens the
 * mouth collider for a moment, and a touch then leads to BiteEnemy, which grabs a corpse, starts a
 * pounce or strikes. A pounce keeps the game in slow motion until PounceFinished settles it and
 * hands control back. Stat modifiers feed damage, chances and cooldowns, and rage multiplies some
 * of them while their plain values are kept aside. Calls delayed by name close colliders and make
 * actions available again.
 */
#include "player/player_combat.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "combat/combat_target.h"
#include "combat/hit.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family_panels.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "hud/skill_button.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/effects/camera_shake.h"
#include "platform/effects/smooth_look_at.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_slider.h"
#include "player/part_helpers.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "player/player_feeding.h"
#include "player/player_locomotion.h"
#include "player/player_looks.h"
#include "quests/quests.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"
#include "world/flora.h"

// Bites and swipes, the pounce, lock-on, being hurt, marking, stealth, the abilities and rage, the
// stat modifiers, and the hits scene effects deal.
namespace tw::player {

namespace math = platform::math;

namespace {

using core::SetActive;
using core::SetComponentEnabled;
using core::Sim;
using parts::FightOf;

// Without a manager this is false, so the actions that ask for energy are refused.
bool HasEnergy() {
  core::SimManager* sim = Sim();
  return sim && sim->vitals.HasEnergy();
}

// An unbound button counts as ready, so an ability without one is not held back by a cooldown.
bool Cooling(const platform::Ref<hud::SkillButton>& b) {
  hud::SkillButton* button = b.Get();
  return button && button->isCooling;
}

void Fire(const platform::Ref<hud::SkillButton>& b, float seconds) {
  if (hud::SkillButton* button = b.Get()) button->Fire(seconds);
}

constexpr float kRageFactor = 1.5f;

// A blow of the player's, handed to whatever takes hits on the target.
bool Strike(platform::GameObject& target, const combat::Hit& hit) {
  // False means either that nothing on the target takes hits or that the hit was refused. Callers
  // give life steal and refresh the target display on true.
  combat::CombatTarget* t = combat::CombatTarget::Of(target);
  return t && t->TakeHit(hit);
}

combat::Hit PlayerHit(int damage, platform::GameObject& attacker) {
  combat::Hit hit;
  hit.damage = damage;
  hit.attacker = &attacker;
  return hit;
}

}  // namespace

void PlayerCombat::Describe(platform::FieldList<PlayerCombat>& f) {
  using P = PlayerCombat;
  f.Add("swipeCollider", &P::swipeCollider);
  f.Add("peeCollider", &P::peeCollider);
  f.Add("unlockFromEnemyButton", &P::unlockFromEnemyButton);
  f.Add("perfectPounceEffect", &P::perfectPounceEffect);
  f.Add("camLookScript", &P::camLookScript);
  f.Add("ability1CooldownSprite", &P::ability1CooldownSprite);
  f.Add("ability2CooldownScript", &P::ability2CooldownScript);
  f.Add("ability3CooldownSprite", &P::ability3CooldownSprite);
  f.Add("skill1ClipName", &P::skill1ClipName);
  f.Add("hurtAnimationNames", &P::hurtAnimationNames);
  f.Add("dodgeAnimationName", &P::dodgeAnimationName);
  f.Add("floatingText", &P::floatingText);
  f.Add("cameraShake", &P::cameraShake);
}

// The first and second lines divide by 100 and the last by 10: a stat2 of 20 gives 1.2, while a
// stat4 of 5 gives 1.5. One stat drives both attack and run speed, another both critical and dodge
// chance.
void PlayerCombat::UpdateStatBoosters(int /*stat1*/, int stat2, int stat3, int stat4) {
  attackDamageModifier = static_cast<float>(stat2) / 100.0f + 1.0f;
  attackSpeedModifier = runSpeedModifier = static_cast<float>(stat3) / 100.0f + 1.0f;
  critChanceModifier = dodgeChanceModifier = static_cast<float>(stat4) / 10.0f + 1.0f;
  // The lines above have just written plain values, so during rage they must be saved and
  // multiplied again. This comes before the damage is computed so that the damage takes in the
  // rage factor.
  RebaseRage(attackDamageModifier, nonRageAtkModifier, rageAtkFactor_);
  RebaseRage(attackSpeedModifier, nonRageAtkSpeedModifier, rageAtkSpeedFactor_);
  RebaseRage(runSpeedModifier, nonRageRunSpeedModifier, rageRunFactor_);
  CalculateAttackDamage();
}

// The buff setters leave attackDamage alone; the next level-up or stat change recomputes it.
void PlayerCombat::SetAttackDamageModifier(float level, float divider) {
  // Replaces the former modifier instead of adding to it: level 3 with divider 10 gives 1.3
  // whatever stood before. The divider must not be 0.
  attackDamageModifier = level / divider + 1.0f;
  RebaseRage(attackDamageModifier, nonRageAtkModifier, rageAtkFactor_);
}
void PlayerCombat::SetAttackSpeed(float level, float divider) {
  attackSpeedModifier = level / divider + 1.0f;
  RebaseRage(attackSpeedModifier, nonRageAtkSpeedModifier, rageAtkSpeedFactor_);
}
void PlayerCombat::SetRunSpeedModifier(float level, float divider) {
  runSpeedModifier = level / divider + 1.0f;
  RebaseRage(runSpeedModifier, nonRageRunSpeedModifier, rageRunFactor_);
}
// Needs no rebasing, because rage leaves the critical chance alone.
void PlayerCombat::SetCritChance(float level, float divider) { critChanceModifier = level / divider + 1.0f; }

void PlayerCombat::SetLifeSteal(bool active, int strength) {
  lifeStealActive = active;
  lifeStealEffectStrength = strength;
}

// The cast drops the fraction. With both modifiers at 1, level 1 gives 2.5, stored as 2, and level
// 6 has a level factor of 2 and gives 5.
void PlayerCombat::CalculateAttackDamage() {
  const PlayableAnimal* kind = Looks().Animal();
  const float kindFactor = kind ? kind->attackModifier : 1.0f;
  const float levelFactor = static_cast<float>(Looks().curLevel - 1) / 5.0f + 1.0f;
  attackDamage = static_cast<int>(attackDamageModifier * 2.5f * kindFactor * levelFactor);
}

void PlayerCombat::ChooseFromList(const std::vector<std::string>& names, float fade) {
  platform::Animation* body = Looks().animationBody.Get();
  // An empty list has to stop here, since the upper bound below would become -1.
  if (!body || names.empty()) return;
  const int k = scene.random.Range(0, static_cast<int>(names.size()) - 1);
  body->CrossFade(names[static_cast<size_t>(k)], fade);
}

// ---- bite and swipe ----

void PlayerCombat::Attack() {
  // The bite button also drops whatever is held.
  if (!Locomotion().canAct || !canAttack || Feeding().carryingPrey || !Locomotion().isAlive || !HasEnergy()) {
    Feeding().ReleasePrey();
    return;
  }
  platform::Animation* body = Looks().animationBody.Get();
  if (body && !Looks().attackClipNames.empty()) {
    // The sound is held back while the first attack clip is still playing, so quick bites don't
    // pile up sounds.
    if (!body->IsPlaying(Looks().attackClipNames[0]) && !Looks().attackSoundClips.empty()) {
      const int k = scene.random.Range(0, static_cast<int>(Looks().attackSoundClips.size()) - 1);
      if (platform::AudioSource* a = Looks().myAudio.Get())
        a->PlayOneShot(Looks().attackSoundClips[static_cast<size_t>(k)]);
    }
    ChooseFromList(Looks().attackClipNames, 0.2f);
    // Queued behind the bite, so the body settles into the swimming or battle pose once the bite
    // clip ends.
    body->CrossFadeQueued(
        Locomotion().isSwimming ? Locomotion().swimClipName : Locomotion().battleIdleClipName, 0.3f);
  }
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get())
    rb->AddForce(transform.Forward() * 4.0f, platform::ForceMode::VelocityChange);
  if (platform::ParticleSystem* p = Locomotion().startFastSwimParticle.Get()) p->Play();
  // The mouth can touch something for a tenth of a second. BiteEnemy closes it sooner when it
  // strikes, so that one bite doesn't land on several colliders in turn.
  SetComponentEnabled(Looks().mouthCollider, true);
  Face().Invoke("DisableMouthCollider", 0.1f);
  canAttack = false;
  // Faster attacks shorten the wait: a modifier of 1.5 gives 0.4 seconds. The floor of 0.01 keeps
  // a zero or negative modifier from breaking the division.
  const float cooldown = 0.6f / std::max(attackSpeedModifier, 0.01f);
  // Clears a call still pending from before, which could otherwise end the new cooldown early.
  Face().CancelInvoke("CanAttack");
  Face().Invoke("CanAttack", cooldown);
  if (core::SimManager* sim = Sim()) {
    sim->playerActions.Attack(cooldown);
    sim->familyPanels.HideAllMateActions();
  }
}

void PlayerCombat::DisableMouthCollider() { SetComponentEnabled(Looks().mouthCollider, false); }
void PlayerCombat::DisableSwipeCollider() { SetComponentEnabled(swipeCollider, false); }

// Unlike the bite, the swipe needs ground underfoot, and a refused one leaves held prey alone.
// Carrying prey doesn't prevent it; the prey is dropped at the end.
void PlayerCombat::Attack2() {
  if (!Locomotion().canAct || !canAttack2 || !Locomotion().isGrounded || !Locomotion().isAlive ||
      !HasEnergy())
    return;
  canAttack2 = false;
  SetComponentEnabled(swipeCollider, true);
  Face().Invoke("DisableSwipeCollider", 0.1f);
  const float speed = std::max(attackSpeedModifier, 0.01f);
  Face().CancelInvoke("CanAttack2");
  Face().Invoke("CanAttack2", 1.0f / speed);
  if (core::SimManager* sim = Sim()) sim->playerActions.Attack2(2.0f / speed);
  if (Locomotion().isRunning) Locomotion().StopRunning();
  Feeding().ReleasePrey();
}

// Runs as the delayed call set by Attack2. It also gives movement back, and returns to idle unless
// the player is already walking or running, so as not to cut off those animations.
void PlayerCombat::CanAttack2() {
  Locomotion().canMove = true;
  canAttack2 = true;
  if (!Locomotion().isRunning && !Locomotion().isWalking) Locomotion().PlayIdle();
}

void PlayerCombat::LifeSteal(int damage) {
  if (!lifeStealActive) return;
  // The share is 5 percent plus half a percent per point of strength, cut to a whole number.
  // Strength 10 makes it 10 percent, so 45 damage heals 4.
  const int gain = static_cast<int>((static_cast<float>(lifeStealEffectStrength) * 0.005f + 0.05f) *
                                    static_cast<float>(damage));
  if (core::SimManager* sim = Sim()) sim->vitals.LifestealHealthGain(gain);
  if (platform::UIFloatingText* t = floatingText.Get())
    t->Add("+" + std::to_string(gain), platform::Color::Green(), 0.5f);
}

// Entered from the mouth detector's touch. A dead animal is picked up or let go of; a living one
// is either pounced on, with the damage put off until PounceFinished, or struck at once.
void PlayerCombat::BiteEnemy(platform::GameObject& target) {
  wildlife::EnemyAggressiveScript* f = FightOf(&target);
  if (!f) return;
  core::SimManager* sim = Sim();
  if (f->dead) {
    // A corpse can't be taken while something is carried, while locked on, or when it is a boss;
    // the bite then lets go of what is held.
    if (Feeding().carryingPrey || lockedOnEnemy || f->isBoss) {
      Feeding().ReleasePrey();
    } else {
      DisableMouthCollider();
      Feeding().GrabPrey(target, false, f->maxEatLevel);
    }
    return;
  }
  DisableMouthCollider();
  const PlayableAnimal* kind = Looks().Animal();
  // Pouncing belongs to kinds that neither jump nor fly. An unknown kind gives false and bites
  // normally.
  const bool grounded = kind && !kind->canJump && !kind->canFly;
  // Under a locked camera the player must be pressing forward; with a free one, input in any
  // direction will do. A forceAmount of -1 thus pounces with the free camera but not with the
  // locked one.
  const bool pounceRule = grounded && !f->isBoss && f->canInstaKill && Locomotion().isRunning &&
                          (Locomotion().forceAmount > 0.0f ||
                           (!Locomotion().cameraIsLocked &&
                            (Locomotion().forceAmount != 0.0f || Locomotion().rotateAmount != 0.0f)));
  bool pounced = false;
  if (pounceRule) {
    // When the rule holds but prey is carried, pounced stays false and the bite goes on as an
    // ordinary strike, without locking on.
    if (!Feeding().carryingPrey) {
      pounced = true;
      platform::GameObject* first = f->pounceTargets.empty() ? nullptr : f->pounceTargets[0].Get();
      if (first) {
        glm::vec3 to = first->transform.Position() - transform.Position();
        // Flattened so the player turns without tilting. The length test below skips a target
        // straight above or below, which leaves no direction to face.
        to.y = 0.0f;
        if (glm::length(to) > 0.0001f) transform.SetRotation(math::LookRotation(to));
      }
      Locomotion().ChangeCameraFOV(90.0f);
      Locomotion().StopRunning();
      // Acting is blocked for the whole pounce; PounceFinished schedules AllowAct to lift it.
      Locomotion().canAct = false;
      Locomotion().canMove = false;
      // PounceFinished is told just a completion fraction, so the prey has to be remembered here.
      tempPounceObject = target;
      camera::ChaseCamera* cam = Looks().myCamController.Get();
      // The chase camera is switched off so that it doesn't pull against the look-at script and
      // the zoom tween, which move the same view.
      if (cam) cam->SetEnabled(false);
      if (platform::SmoothLookAt* look = camLookScript.Get()) {
        look->SetTarget(first);
        look->SetEnabled(true);
      }
      if (sim) sim->targeting.ShowPounceTargets(f->pounceTargets);
      if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->velocity.y = 0.0f;
      platform::GameObject* zoom = f->camZoomPosition.Get();
      if (cam && zoom) {
        platform::TweenOptions o;
        o.ease = platform::Ease::InSine;
        // Needed because time is about to slow down: on scaled time, this one-second move would
        // take a hundred real seconds.
        o.unscaledTime = true;
        platform::TweenSystem::Of(scene).MoveTo(cam->gameObject, zoom->transform.Position(), 1.0f, o);
      }
      // Both values are a hundredth of those PounceFinished restores, so physics keeps its real
      // rate of steps while the world crawls.
      scene.time.timeScale = 0.01f;
      scene.time.fixedDeltaTime = 0.0002f;
      if (platform::Animation* body = Looks().animationBody.Get(); body && !Looks().pounceClipName.empty()) {
        body->Play(Looks().pounceClipName);
        // At this speed the clip hardly advances, so its starting point decides the pose seen
        // during the pounce.
        if (platform::AnimationState* s = body->State(Looks().pounceClipName)) s->SetNormalizedTime(0.25f);
      }
    }
  } else if (!f->oneHitWonder) {
    LockOnToEnemy(target);
  }
  if (Locomotion().isRunning) Locomotion().StopRunning();
  // No damage is dealt yet. Leaving here also keeps a pending forceCrit for a later bite.
  if (pounced) return;
  int d = attackDamage;
  // The base chance is 5 percent, scaled by the modifier: 1.5 gives 7.5 percent. A critical bite
  // triples the damage, so 5 becomes 15.
  const bool crit = scene.random.Value() < critChanceModifier * 0.05f || forceCrit;
  if (crit) d *= 3;
  combat::Hit bite = PlayerHit(d, gameObject);
  bite.critical = crit;
  // The health percentage is read after the strike, so the target display shows what is left.
  if (Strike(target, bite)) {
    LifeSteal(d);
    if (sim) sim->targeting.UpdateTargetEnemy(&target, f->enemyName, f->GetCurHealthPercentage(), f->isBoss);
  }
  // The strike may have killed the animal, so dead is read again. Without force, the lock opens
  // just if this was the locked target.
  if (f->dead) UnlockFromEnemy(&target, false);
  if (f->oneHitWonder) Feeding().GrabPrey(target, false, f->maxEatLevel);
  forceCrit = false;
}

// ---- the pounce ----

void PlayerCombat::PounceFinished(float completion) {
  // A pounce with no targets reports 0 of 0: a fraction that is not a number counts as a miss.
  const float p = std::isfinite(completion) ? std::max(completion, 0.0f) : 0.0f;
  // Restored before anything else and on a miss too, because BiteEnemy left the whole game slowed
  // down.
  scene.time.timeScale = 1.0f;
  scene.time.fixedDeltaTime = 0.02f;
  Feeding().ToggleEatCollider();
  core::SimManager* sim = Sim();
  platform::GameObject* prey = tempPounceObject.Get();
  wildlife::EnemyAggressiveScript* f = FightOf(prey);
  // Zero is a miss. The prey may also have vanished during the pounce, and then the hit is skipped
  // but the cleanup below still runs.
  if (p != 0.0f && f) {
    const bool perfect = p >= 1.0f;
    bool landed = false;
    int damage = attackDamage;
    if (perfect) {
      if (platform::GameObject* fx = perfectPounceEffect.Get()) {
        fx->transform.SetPosition(prey->transform.Position());
        fx->SetActive(true);
      }
      // A perfect pounce carries the plain attack damage and relies on the instaKill flag; life
      // steal is still worked out from that plain figure.
      combat::Hit pounce = PlayerHit(damage, gameObject);
      pounce.instaKill = true;
      landed = Strike(*prey, pounce);
    } else {
      // A partial pounce scales with completion up to nearly ten times the attack damage: half
      // completion with 5 damage gives 25.
      damage = static_cast<int>(static_cast<float>(attackDamage) * p * 10.0f);
      combat::Hit pounce = PlayerHit(damage, gameObject);
      pounce.critical = true;
      landed = Strike(*prey, pounce);
    }
    if (landed) {
      LifeSteal(damage);
      if (sim) sim->targeting.UpdateTargetEnemy(prey, f->enemyName, f->GetCurHealthPercentage(), f->isBoss);
    }
    if (perfect) {
      const PlayableAnimal* kind = Looks().Animal();
      // Kinds with knockbackPounce throw the prey into the air; the others end the pounce holding
      // it.
      if (kind && kind->knockbackPounce) {
        f->LaunchIntoTheAir();
      } else {
        Feeding().GrabPrey(*prey, false, f->maxEatLevel);
      }
    }
  }
  // Undoes the camera handover from BiteEnemy. The look-at script goes off before the chase camera
  // comes back, so the two don't steer at once.
  if (platform::SmoothLookAt* look = camLookScript.Get()) {
    look->SetEnabled(false);
    look->SetTarget(nullptr);
  }
  Locomotion().TweenFieldOfView(55.0f, 0.7f);
  if (Locomotion().isPOV) {
    Locomotion().POVCamera();
  } else if (camera::ChaseCamera* cam = Looks().myCamController.Get()) {
    cam->SetEnabled(true);
  }
  tempPounceObject.Reset();
  // Set after time is back to normal. Acting returns shortly after landing, while the
  // perfect-pounce effect is left on for longer.
  Face().Invoke("AllowAct", 0.2f);
  Face().Invoke("DisablePounceParticles", 2.0f);
  Locomotion().Run();
}

void PlayerCombat::DisablePounceParticles() { SetActive(perfectPounceEffect, false); }

// ---- lock-on ----

void PlayerCombat::LockOnToEnemy(platform::GameObject& enemy) {
  // Locking on needs the locked camera mode and is ignored in first-person view.
  if (!Locomotion().cameraIsLocked || Locomotion().isPOV) return;
  lockedOnEnemy = true;
  curTarget = enemy;
  // Brakes the player by nine tenths: a speed of 10 drops to 1.
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get())
    rb->velocity = math::Lerp(rb->velocity, glm::vec3(0.0f), 0.9f);
  if (camera::ChaseCamera* cam = Looks().myCamController.Get()) cam->SetIsLockedOn(true);
  SetActive(unlockFromEnemyButton, true);
}

void PlayerCombat::UnlockFromEnemy(platform::GameObject* killedEnemy, bool force) {
  platform::GameObject* target = curTarget.Get();
  // Without force, a kill other than the locked target changes nothing. Testing target first keeps
  // two null pointers from counting as a match.
  if (!force && !(target && killedEnemy == target)) return;
  curTarget.Reset();
  lockedOnEnemy = false;
  Locomotion().isHuntingMode = false;
  if (camera::ChaseCamera* cam = Looks().myCamController.Get()) {
    cam->SetIsLockedOn(false);
    cam->SetHuntingMode(false);
  }
  SetActive(unlockFromEnemyButton, false);
}

// ---- being hurt ----

bool PlayerCombat::TakeHit(const combat::Hit& hit) {
  // True means that a living player received the hit, even if it was then dodged, so an attacker
  // can't read it as damage done.
  if (!Locomotion().isAlive) return false;
  HurtPlayer(hit.damage, hit.dodgeable);
  return true;
}

void PlayerCombat::HurtPlayer(int dmgAmount, bool isDodgeable) {
  if (!Locomotion().isAlive) return;
  platform::Animation* anim = myAnimation ? myAnimation.Get() : Looks().animationBody.Get();
  // The chance is 5 percent times the modifier, so 1.5 gives 7.5 percent. A dodge spares health,
  // the hurt animation and the camera shake.
  if (isDodgeable && scene.random.Value() < dodgeChanceModifier * 0.05f) {
    if (platform::UIFloatingText* t = floatingText.Get()) t->Add("Dodge", platform::Color::White(), 0.5f);
    if (anim && Locomotion().isGrounded && !dodgeAnimationName.empty())
      anim->CrossFade(dodgeAnimationName, 0.2f);
  } else {
    // A list set on this part takes the place of the one from the looks; the two are not mixed.
    const std::vector<std::string>& hurt =
        hurtAnimationNames.empty() ? Looks().hitClipNames : hurtAnimationNames;
    // No hurt clip plays while acting is blocked, so a pounce or marking isn't interrupted; the
    // damage still counts.
    if (anim && Locomotion().canAct && !hurt.empty()) {
      const int k = scene.random.Range(0, static_cast<int>(hurt.size()) - 1);
      anim->CrossFade(hurt[static_cast<size_t>(k)], 0.2f);
    }
    if (core::SimManager* sim = Sim()) sim->vitals.PlayerHit(dmgAmount);
    if (platform::UIFloatingText* t = floatingText.Get())
      t->Add(std::to_string(-dmgAmount), platform::Color::Red(), 0.5f);
    if (platform::CameraShake* c = cameraShake.Get()) c->Shake();
  }
  // Reached on both paths: even a dodged attack breaks off eating and stealth.
  Feeding().CancelEating();
  isStealthed = false;
}

// ---- marking and stealth ----

void PlayerCombat::Pee() {
  if (!Locomotion().canAct || !canPee || !Locomotion().isGrounded || !Locomotion().isAlive || !HasEnergy() ||
      Locomotion().isSwimming)
    return;
  SetComponentEnabled(peeCollider, true);
  // Marking holds the player still and blocks other actions. CanPeeAgain gives all of this back
  // after 1.5 seconds and closes the collider, which stays on until then.
  canPee = false;
  Locomotion().canMove = false;
  Locomotion().canAct = false;
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  if (core::SimManager* sim = Sim()) sim->playerActions.Pee(1.0f);
  Face().CancelInvoke("CanPeeAgain");
  Face().Invoke("CanPeeAgain", 1.5f);
  if (Locomotion().isRunning) Locomotion().StopRunning();
  Feeding().ReleasePrey();
  isStealthed = false;
}

// Must undo each thing Pee switched, or the player would stay unable to move or act.
void PlayerCombat::CanPeeAgain() {
  SetComponentEnabled(peeCollider, false);
  Locomotion().canMove = true;
  canPee = true;
  Locomotion().canAct = true;
}

// Leaving stealth is possible whenever it is on; entering needs the cooldown to be over, no
// lock-on and no swimming. The five seconds run from entry, so someone who leaves after two waits
// three more. Held prey is dropped even when the change is refused.
void PlayerCombat::ToggleStealthMode() {
  if (isStealthed) {
    isStealthed = false;
  } else if (!lockedOnEnemy && canGoStealth && !Locomotion().isSwimming) {
    isStealthed = true;
    Locomotion().StopRunning();
    canGoStealth = false;
    Face().CancelInvoke("CanStealthAgain");
    Face().Invoke("CanStealthAgain", 5.0f);
    if (core::SimManager* sim = Sim()) sim->playerActions.Attack3(5.0f);
  }
  Feeding().ReleasePrey();
}

// ---- abilities ----

void PlayerCombat::Ability1() {
  if (Cooling(ability1CooldownSprite) || !Locomotion().canAct || !HasEnergy()) return;
  if (Locomotion().isRunning && Locomotion().isGrounded) Locomotion().StopRunning();
  // In the water the skill clip is left out, but the ability and its cooldown go ahead.
  if (!Locomotion().isSwimming) {
    if (platform::Animation* body = Looks().animationBody.Get()) body->Blend(skill1ClipName, 1.0f, 0.2f);
  }
  // Attack speed shortens the wait: a modifier of 1.5 turns 60 seconds into 40.
  Fire(ability1CooldownSprite, 60.0f / std::max(attackSpeedModifier, 0.01f));
  if (core::SimManager* sim = Sim()) sim->hud.ActivateAbility1();
}

void PlayerCombat::Ability2() {
  if (Cooling(ability2CooldownScript) || !Locomotion().canAct || !HasEnergy()) return;
  if (core::SimManager* sim = Sim()) sim->vitals.StartHealing();
  // This cooldown is fixed and, unlike those of the other two abilities, doesn't follow attack
  // speed.
  Fire(ability2CooldownScript, 90.0f);
}

void PlayerCombat::Ability3() {
  if (Cooling(ability3CooldownSprite) || !Locomotion().canAct || !HasEnergy()) return;
  // Runs before the cooldown is worked out, so a rage that raises attack speed shortens its own
  // wait: from a plain modifier of 1, the divisor becomes 1.5 and 180 seconds become 120.
  Enrage();
  Fire(ability3CooldownSprite, 180.0f / std::max(attackSpeedModifier, 0.01f));
}

void PlayerCombat::Enrage() {
  // Ending a running rage first brings the plain values back. Otherwise the raised ones would be
  // saved as plain, and the factors would compound to 2.25.
  if (isEnraged) EndRage();
  nonRageAtkModifier = attackDamageModifier;
  nonRageAtkSpeedModifier = attackSpeedModifier;
  nonRageRunSpeedModifier = runSpeedModifier;
  // Run speed rises in every rage, attack damage from ability2Level 2 and attack speed from level
  // 3. The factors are stored so that RebaseRage can apply the same ones to values set during the
  // rage.
  rageRunFactor_ = kRageFactor;
  rageAtkFactor_ = ability2Level > 1 ? kRageFactor : 1.0f;
  rageAtkSpeedFactor_ = ability2Level > 2 ? kRageFactor : 1.0f;
  runSpeedModifier *= rageRunFactor_;
  attackDamageModifier *= rageAtkFactor_;
  attackSpeedModifier *= rageAtkSpeedFactor_;
  // The bite's damage itself changes only at the next level-up or attribute change.
  isEnraged = true;
  // Renewing rage restarts the full fifteen seconds instead of adding to what was left.
  Face().CancelInvoke("EndRage");
  Face().Invoke("EndRage", 15.0f);
}

void PlayerCombat::EndRage() {
  // Cancelled even when no rage is on, so that a leftover call can't cut a later one short.
  Face().CancelInvoke("EndRage");
  if (!isEnraged) return;
  attackDamageModifier = nonRageAtkModifier;
  attackSpeedModifier = nonRageAtkSpeedModifier;
  runSpeedModifier = nonRageRunSpeedModifier;
  rageAtkFactor_ = rageAtkSpeedFactor_ = rageRunFactor_ = 1.0f;
  isEnraged = false;
}

// Expects the caller to have just written a plain value: 1.2 set under a factor of 1.5 is saved as
// 1.2 and becomes 1.8. Calling it twice for one value would multiply twice. Outside rage it does
// nothing.
void PlayerCombat::RebaseRage(float& modifier, float& nonRage, float factor) {
  if (!isEnraged) return;
  nonRage = modifier;
  modifier *= factor;
}

// A rage already running keeps the factors chosen at its start; new levels count from the next
// one.
void PlayerCombat::SetAbilityLevels(int level1, int level2, int level3, int /*level4*/) {
  ability1Level = level1;
  ability2Level = level2;
  ability3Level = level3;
}

// ---- hits for scene effects ----

void PlayerCombat::StunEnemy(platform::GameObject& enemy) {
  if (auto* f = FightOf(&enemy)) f->StunEnemy();
}

// Deals twice the attack damage, so 5 becomes 10, with no critical roll and no life steal. From
// ability3Level 2 the blast also launches and paralyses. Dead animals are passed over.
void PlayerCombat::NovaBlastHit(platform::GameObject& enemy) {
  wildlife::EnemyAggressiveScript* f = FightOf(&enemy);
  if (!f || f->dead) return;
  const bool strong = ability3Level > 1;
  combat::Hit blast = PlayerHit(2 * attackDamage, gameObject);
  blast.launches = strong;
  blast.paralyses = strong;
  if (Strike(enemy, blast)) {
    if (core::SimManager* sim = Sim())
      sim->targeting.UpdateTargetEnemy(&enemy, f->enemyName, f->GetCurHealthPercentage(), f->isBoss);
  }
}

}  // namespace tw::player
