/*
 * Runs one hostile sea animal from hand-out through its fight to its carcass and back to the pool.
 * A hand-out scales its stats and restores its body; enabling the component starts a timer that
 * measures the distance to the target every 0.3 seconds and picks a move. That choice only sets
 * state, which FixedUpdate turns into movement and delayed calls turn into bites. Hits come in
 * through TakeHit, and a fatal one turns the animal into a limp body that can be eaten, later
 * sinks and goes back to the pool. The dead, stunned and canDoAction flags are shared by all these
 * paths, so a timer that fires late must check them before it acts.
 */
#include "wildlife/enemy_aggressive_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/hit.h"
#include "core/helpers.h"
#include "core/sim_manager.h"
#include "family/family.h"
#include "hud/hud_follow_elements.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/effects/smooth_look_at.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "player/player_controller.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/enemy_projectile_script.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/projectile_manager.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/targeting.h"

namespace tw::wildlife {

namespace {
// Seconds between two decisions. The distance class that AttackHitCheck reads can therefore be
// this old.
constexpr float kReactionPeriod = 0.3f;
constexpr float kCarcassSeconds = 45.0f;
// Wait before another try when a carcass could not sink, because it was grabbed or the player was
// near.
constexpr float kRetrySeconds = 30.0f;
// A carcass with meat left does not sink while the player is within this distance.
constexpr float kNearPlayer = 25.0f;
// The water holds a limp body: it sinks at under two metres a second, and it slides to rest on
// the sand instead of rolling down every slope out of reach of the mouth.
constexpr float kCarcassDrag = 6.0f;
constexpr float kCarcassAngularDrag = 200.0f;

using core::Sim;

}  // namespace

// The strings are the keys of the scene data, so renaming one breaks data that uses it, while
// renaming a member does not. A minimum of 0 still lets maxHealth be zero, which is why
// GetCurHealthPercentage tests for it before dividing.
void EnemyAggressiveScript::Describe(platform::FieldList<EnemyAggressiveScript>& f) {
  f.Add("enemyName", &EnemyAggressiveScript::enemyName);
  f.Add("myExperience", &EnemyAggressiveScript::myExperience).Min(0);
  f.Add("maxHealth", &EnemyAggressiveScript::maxHealth).Min(0);
  f.Add("attackDistance", &EnemyAggressiveScript::attackDistance).Min(0);
  f.Add("attackDamage", &EnemyAggressiveScript::attackDamage).Min(0);
  f.Add("movementSpeed", &EnemyAggressiveScript::movementSpeed).Min(0);
  f.Add("maxEatLevel", &EnemyAggressiveScript::maxEatLevel).Range(0, 16);
  f.Add("idleAnimationName", &EnemyAggressiveScript::idleAnimationName);
  f.Add("walkForwardAnimationName", &EnemyAggressiveScript::walkForwardAnimationName);
  f.Add("walkBackwardAnimationName", &EnemyAggressiveScript::walkBackwardAnimationName);
  f.Add("hitAnimationNames", &EnemyAggressiveScript::hitAnimationNames);
  f.Add("attackAnimationNames", &EnemyAggressiveScript::attackAnimationNames);
  f.Add("attackSounds", &EnemyAggressiveScript::attackSounds);
  f.Add("rangedAttackAnimationNames", &EnemyAggressiveScript::rangedAttackAnimationNames);
  f.Add("rangedAttackSounds", &EnemyAggressiveScript::rangedAttackSounds);
  f.Add("rangedAttackTransform", &EnemyAggressiveScript::rangedAttackTransform);
  f.Add("myProjectileType", &EnemyAggressiveScript::myProjectileType);
  f.Add("attackAnimationSpeed", &EnemyAggressiveScript::attackAnimationSpeed).Min(0);
  f.Add("deathAnimationName", &EnemyAggressiveScript::deathAnimationName);
  f.Add("deathSound", &EnemyAggressiveScript::deathSound);
  f.Add("myDamageTextPosition", &EnemyAggressiveScript::myDamageTextPosition);
  f.Add("camZoomPosition", &EnemyAggressiveScript::camZoomPosition);
  f.Add("canInstaKill", &EnemyAggressiveScript::canInstaKill);
  f.Add("oneHitWonder", &EnemyAggressiveScript::oneHitWonder);
  f.Add("isBoss", &EnemyAggressiveScript::isBoss);
  f.Add("pounceTargets", &EnemyAggressiveScript::pounceTargets);
  f.Add("ragdollRigidbodies", &EnemyAggressiveScript::ragdollRigidbodies);
  f.Add("mySpawner", &EnemyAggressiveScript::mySpawner);
  f.Add("startAnimationName", &EnemyAggressiveScript::startAnimationName);
  f.Add("startSoundClip", &EnemyAggressiveScript::startSoundClip);
  f.Add("myIceObject", &EnemyAggressiveScript::myIceObject);
}

// The strings given to Invoke, InvokeRepeating and CancelInvoke in this class match entries here
// letter for letter, "Dissappear" included. A method that is to be called by name needs its line
// in this table.
const platform::MethodTable& EnemyAggressiveScript::Methods() const {
  using S = EnemyAggressiveScript;
  // A function-local static is built on the first call and then shared by every animal.
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("UpdateReactions", &S::UpdateReactions);
    t.Add("AttackHitCheck", &S::AttackHitCheck);
    t.Add("AllowAction", &S::AllowAction);
    t.Add("ReturnToIdle", &S::ReturnToIdle);
    t.Add("Dissappear", &S::Dissappear);
    t.Add("ReturnToPool", &S::ReturnToPool);
    t.Add("DamagedByPoison", &S::DamagedByPoison);
    t.Add("EndPoison", &S::EndPoison);
    t.Add("RegainFooting", &S::RegainFooting);
    t.Add("UnstunEnemy", &S::UnstunEnemy);
    t.Add("EndSlowEffect", &S::EndSlowEffect);
    t.Add("UnfreezeEnemy", &S::UnfreezeEnemy);
    t.Add("UnparalyzeEnemy", &S::UnparalyzeEnemy);
    t.Add("SlowEnemy", &S::SlowEnemy);
    t.Add("FreezeEnemy", &S::FreezeEnemy);
    t.Add("ParalyzeEnemy", &S::ParalyzeEnemy);
    t.Add("ApplyStaticCharge", &S::ApplyStaticCharge);
    t.Add("StartFalling", &S::StartFalling);
    t.Add("StopFalling", &S::StopFalling);
    t.Add("PauseAction", &S::PauseAction);
    t.Add("PlayDeathEnd", &S::PlayDeathEnd);
    t.Add("LoseEatLevel", &S::LoseEatLevel);
  });
  return table;
}

// ---- wake-up and hand-out ----

void EnemyAggressiveScript::Awake() { WakeUp(); }

// Both UpdateStatsForLevel and OnEnable call this, since an animal may be given its level before
// it is first enabled. The guard matters because the starting values are read from fields that are
// scaled later: a second run would take an already raised maxHealth as the base, and health would
// grow with each reuse.
void EnemyAggressiveScript::WakeUp() {
  if (awake_) return;
  awake_ = true;
  initHealth = maxHealth;
  initAttack = attackDamage;
  initExperience = myExperience;
  myTransform = &transform;
  myRigidbody = gameObject.GetComponent<platform::Rigidbody>();
  myAudio = gameObject.GetComponent<platform::AudioSource>();
  if (!myAnimation) myAnimation = gameObject.GetComponent<platform::Animation>();
  // Remembers the body as the scene data set it up, because Killed loosens the constraints and
  // raises the drag, and RestoreBody needs the old values.
  if (platform::Rigidbody* rb = myRigidbody.Get()) {
    initConstraints_ = rb->constraints;
    initKinematic_ = rb->isKinematic;
    initDrag_ = rb->drag;
    initAngularDrag_ = rb->angularDrag;
  }
  // A negative speed plays the clip in reverse. When both directions share one clip this is
  // skipped, or swimming forward would run in reverse too.
  if (walkBackwardAnimationName != walkForwardAnimationName) SetClipSpeed(walkBackwardAnimationName, -1.2f);
  for (const std::string& r : rangedAttackAnimationNames) SetClipSpeed(r, 1.6f);
  // A shot flies longer than the wait between shots: each attacker may have two in flight.
  if (ProjectileManager* pm = ProjectileManager::instance; pm && !rangedAttackAnimationNames.empty())
    pm->Prepare(2);
  if (isBoss) {
    SetClipSpeed(deathAnimationName, 0.5f);
    for (const std::string& a : attackAnimationNames) SetClipSpeed(a, attackAnimationSpeed);
  }
  if (!myBehaviorController) myBehaviorController = gameObject.GetComponent<EnemyBehaviorController>();
  if (EnemyBehaviorController* c = myBehaviorController.Get()) {
    isEvasiveAnimal = c->myBehavior == EnemyBehaviorController::BehaveType::Evasive;
    if (platform::GameObject* p = myDamageTextPosition.Get()) {
      // The height is the gap between the damage text anchor and the animal's own origin: an
      // anchor at y 12 over an origin at y 10 gives 2.
      c->SetAnimalHeight(p->transform.Position().y - transform.Position().y);
    }
  }
  if (core::SimManager* sim = Sim()) {
    if (player::PlayerController* p = sim->curPlayer.Get()) playerTransform = &p->gameObject;
  }
}

// Undoes what a death, a slow or a freeze left on the body and the clips. Clip speeds stay on the
// animation until someone sets them again, so each one changed elsewhere has to be put back here.
void EnemyAggressiveScript::RestoreBody() {
  sinking_ = false;
  effects.ReleaseHolds();
  if (platform::Rigidbody* rb = myRigidbody.Get()) {
    rb->constraints = initConstraints_;
    rb->isKinematic = initKinematic_;
    rb->drag = initDrag_;
    rb->angularDrag = initAngularDrag_;
  }
  SetClipSpeed(idleAnimationName, 1.0f);
  SetClipSpeed(walkForwardAnimationName, 1.0f);
  if (walkBackwardAnimationName != walkForwardAnimationName) SetClipSpeed(walkBackwardAnimationName, -1.2f);
  for (const std::string& h : hitAnimationNames) SetClipSpeed(h, 1.0f);
  for (const std::string& a : attackAnimationNames) SetClipSpeed(a, isBoss ? attackAnimationSpeed : 1.0f);
  if (platform::GameObject* ice = myIceObject.Get()) ice->SetActive(false);
}

// Prepares an animal for a player of the given level. With player level 10 and a roll of -3 the
// animal is level 7, so lv is 6: a base health of 50 becomes 100 (factor 2), a damage of 10
// becomes 25 (factor 2.5) and an experience of 20 becomes 22 (21.2 rounded up).
void EnemyAggressiveScript::UpdateStatsForLevel(int playerLevel) {
  WakeUp();
  platform::Random& rnd = scene.random;
  pLevel = playerLevel;
  // The clamp keeps the level at 1 or more near the start of the game: player level 2 with a roll
  // of -4 would otherwise give -2 and shrink the stats.
  myLevel = platform::math::Clamp(playerLevel + rnd.Range(-4, 2), 1, 200);
  const auto lv = static_cast<float>(myLevel - 1);
  maxHealth = static_cast<int>(std::ceil((lv / 6.0f + 1.0f) * static_cast<float>(initHealth)));
  // Health and meat are refilled only while the fight is off, so an animal in the middle of a
  // fight is not healed by a new level.
  if (!IsEnabled()) {
    curHealth = maxHealth;
    eatenLevel = maxEatLevel;
  }
  curAttackDamage = static_cast<int>(std::ceil((lv * 0.25f + 1.0f) * static_cast<float>(attackDamage)));
  myExperience = static_cast<int>(std::ceil((lv / 100.0f + 1.0f) * static_cast<float>(initExperience)));
  // The stats above are already worked out, so this roll changes the level given to the health
  // panel, not health, damage or experience.
  if (EnemyBehaviorController* c = myBehaviorController.Get(); c && c->ageIndex == 1)
    myLevel = rnd.Range(5, 14);
  dead = false;
  // A reused animal starts whole, whatever its last death or stun left on it.
  CancelInvoke("Dissappear");
  // A ReturnToPool still waiting from the last sinking would otherwise pull the animal out of its
  // new life.
  CancelInvoke("ReturnToPool");
  RestoreBody();
  SetRagdollKinematic(true);
}

// ---- the fight ----

void EnemyAggressiveScript::OnEnable() {
  // Enabling the component is what starts a fight, so everything a former fight may have left half
  // done is reset from here on.
  WakeUp();
  canDoAction = true;
  firstApproach = true;
  lockedOn = false;
  effects.stunned = false;
  if (effects.isFrozen) UnfreezeEnemy();
  effects.isStaticCharged = false;
  effects.isParalyzed = false;
  curFightState = FightState::moving;
  myTargetType = TargetType::player;
  if (platform::AudioSource* a = myAudio.Get()) a->Stop();
  moveSpeedMod = 1.0f;
  // Idle, evasive and aggressive behaviour sit on the same object; the other two are switched off
  // so that only one of them steers it.
  if (auto* ev = gameObject.GetComponent<EnemyEvasiveBehavior>()) ev->SetEnabled(false);
  if (auto* idle = gameObject.GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(false);
  // A boss makes its first decision after 4 seconds, when its entrance is over, and any other
  // animal after 0.3.
  float first = kReactionPeriod;
  if (isBoss) {
    if (core::SimManager* sim = Sim()) {
      const EnemyBehaviorController* c = myBehaviorController.Get();
      sim->prey.StartBattleMusic(c ? c->enemyIndex : 0);
    }
    if (platform::Animation* a = myAnimation.Get(); a && !startAnimationName.empty())
      a->Play(startAnimationName);
    PlaySound(startSoundClip);
    canDoAction = false;
    Invoke("AllowAction", 4.0f);
    if (ProximityEnemySpawner* s = mySpawner.Get()) s->BossActivated();
    first = 4.0f;
  }
  // Cancelling first keeps a second enable from leaving two repeating timers, which would double
  // the pace of decisions.
  CancelInvoke("UpdateReactions");
  InvokeRepeating("UpdateReactions", first, kReactionPeriod);
}

void EnemyAggressiveScript::OnDisable() {
  CancelInvoke("UpdateReactions");
  CancelInvoke("AttackHitCheck");
  // While the scene is torn down the panel, the spawner and the manager may already be gone, so
  // only the timers are stopped.
  if (scene.IsTearingDown()) return;
  LoseHealthPanel();
  // Ended here by hand because OnEnable resets moveSpeedMod but not attackSpeedModifier or the
  // clip speeds, which would stay at 0.3 in the next fight.
  if (effects.isSlowed) EndSlowEffect();
  if (effects.isPoisoned) EndPoison();
  if (isBoss) {
    ProximityEnemySpawner* s = mySpawner.Get();
    // The spawner is asked first, so one boss of a group going down does not stop the music for
    // the others.
    if (s && s->CheckIfAllBosssesDead()) {
      if (core::SimManager* sim = Sim()) sim->prey.EndBattleMusic();
    }
  }
}

void EnemyAggressiveScript::SetSpawner(ProximityEnemySpawner* spawner) { mySpawner = spawner; }

void EnemyAggressiveScript::SetNewTarget(platform::GameObject* newTarget) {
  core::SimManager* sim = Sim();
  if (isBoss || !newTarget) {
    // A boss fights only the player; a fight with no one named goes to the nearest of the pack.
    if (isBoss && sim && sim->curPlayer) {
      newTarget = &sim->curPlayer->gameObject;
    } else if (!newTarget && sim) {
      newTarget = sim->family.GetClosestPackMember(transform.Position());
    }
  }
  // Assigned before the null test, so finding nobody also clears the old target, and
  // UpdateReactions can then see that the fight is over.
  targetTransform = newTarget;
  if (!newTarget) return;
  if (newTarget->CompareTag("Player")) {
    myTargetType = TargetType::player;
  } else if (newTarget->CompareTag("Mate")) {
    myTargetType = TargetType::mate;
    // Looks up which family member owns this mate, because MateHit wants an index and not an
    // object. Without a match the index stays 0.
    mateTargetIndex = 0;
    for (size_t s = 0; sim && s < sim->family.members.size(); ++s) {
      if (sim->family.members[s].mateAnimal.Get() == newTarget) mateTargetIndex = static_cast<int>(s);
    }
  } else {
    myTargetType = TargetType::enemy;
  }
  SetLookAt(newTarget, true);
}

// The bands are tested from the outside in, so each test may rely on the one before having failed.
// With an attack distance of 3, over 18 is far, over 4 up to 18 is medium, over 3 up to 4 is
// close, and 3 or less is too close.
EnemyAggressiveScript::Distance EnemyAggressiveScript::ClassifyDistance(float d, float a) {
  if (d > a + 15.0f) return Distance::far;
  if (d > a + 1.0f) return Distance::medium;
  if (d > a) return Distance::close;
  return Distance::tooclose;
}

// One decision, run by the repeating timer: make sure there is a target, give up if it is too far
// off, otherwise sort the distance into a band and let ReactToPlayer choose.
void EnemyAggressiveScript::UpdateReactions() {
  if (dead || lockedOn || effects.isFrozen || effects.stunned) return;
  if (!targetTransform) SetNewTarget(nullptr);
  platform::GameObject* target = targetTransform.Get();
  if (!target) {
    // Nobody left to fight: calm down rather than wait for ever.
    ReturnToIdle();
    return;
  }
  const float d = glm::distance(target->transform.Position(), transform.Position());
  const float a = attackDistance;
  // Beyond this the fight ends at once. An animal with an attack distance of 3 gives up past 28, a
  // boss past 75 whatever its reach.
  if ((isBoss && d > 75.0f) || (!isBoss && d > a + 25.0f)) {
    CancelInvoke("ReturnToIdle");
    ReturnToIdle();
    return;
  }
  Distance cls = ClassifyDistance(d, a);
  if (cls == Distance::far) {
    // The 10 second timer starts only on the step into the far band. Restarting it on each tick
    // would push it back every 0.3 seconds and it would never fire; coming nearer cancels it.
    if (playerDistance != Distance::far && !isBoss) {
      CancelInvoke("ReturnToIdle");
      Invoke("ReturnToIdle", 10.0f);
    }
  } else {
    CancelInvoke("ReturnToIdle");
  }
  playerDistance = cls;
  ReactToPlayer();
}

// Picks the next move from the distance band and one random roll. Moves that take time clear
// canDoAction, and AllowAction sets it again, so most ticks in between change little.
void EnemyAggressiveScript::ReactToPlayer() {
  platform::Random& rnd = scene.random;
  const bool ranged = !rangedAttackAnimationNames.empty();
  float r = rnd.Value();
  switch (playerDistance) {
    case Distance::far:
      enemyMovementState = Directions::forward;
      curFightState = FightState::moving;
      break;
    case Distance::medium:
      // A melee animal charges straight in on its first approach, without the chance of a pause.
      // One with ranged attacks skips this and may shoot from here.
      if (firstApproach && !ranged) {
        enemyMovementState = Directions::forward;
        curFightState = FightState::moving;
      } else if (r > 0.9f) {
        // PlayIdle has to come before SetStill: it does nothing once the state is still, so in the
        // other order the idle clip would not be faded in.
        PlayIdle();
        SetStill();
        enemyMovementState = Directions::still;
      } else if (canDoAction) {
        if (!ranged) {
          curFightState = FightState::moving;
          enemyMovementState = Directions::forward;
          // Locks the choice for a second so the animal keeps swimming instead of deciding anew on
          // the next tick.
          canDoAction = false;
          Invoke("AllowAction", 1.0f);
        } else {
          RangedAttack();
          curFightState = FightState::punching;
        }
      }
      break;
    case Distance::close:
      if (firstApproach) {
        Attack();
        firstApproach = false;
        curFightState = FightState::punching;
        break;
      }
      enemyMovementState = Directions::still;
      // The roll splits the close band: up to 0.8 bites, up to 0.9 shifts position, and the rest
      // idles.
      if (r <= 0.8f) {
        if (canDoAction) {
          Attack();
          curFightState = FightState::punching;
        }
      } else if (r <= 0.9f) {
        if (canDoAction) {
          curFightState = FightState::moving;
          canDoAction = false;
          // A fresh roll, so about one shift in ten goes backward and the others close in.
          enemyMovementState = rnd.Value() > 0.9f ? Directions::backward : Directions::forward;
          Invoke("AllowAction", 1.0f);
        }
      } else if (canDoAction) {
        PlayIdle();
        SetStill();
      }
      break;
    case Distance::tooclose:
      if (canDoAction) {
        Attack();
        curFightState = FightState::punching;
      }
      break;
  }
}

void EnemyAggressiveScript::StartAttackMove(const std::vector<std::string>& sounds,
                                            const std::vector<std::string>& clips) {
  if (platform::Animation* a = myAnimation.Get()) a->Stop();
  PlayRandomSound(sounds);
  CrossFadeRandom(clips, 0.2f);
}

// Shared ending of both attacks. The rest is divided by the attack speed, so for a slowed animal
// at 0.3 a wait of 1 to 2 seconds grows to about 3.3 to 6.7; the lower bound of 0.01 keeps a zero
// modifier from dividing by zero.
void EnemyAggressiveScript::RestAfterAttack(float minSeconds, float maxSeconds) {
  canDoAction = false;
  Invoke("AllowAction", scene.random.Range(minSeconds, maxSeconds) / std::max(attackSpeedModifier, 0.01f));
  enemyMovementState = Directions::still;
}

void EnemyAggressiveScript::Attack() {
  if (!canDoAction) return;
  StartAttackMove(attackSounds, attackAnimationNames);
  // The bite lands half a second into the move, and AttackHitCheck looks at target and distance
  // again then, so a target that got far away in the meantime is missed.
  Invoke("AttackHitCheck", 0.5f);
  RestAfterAttack(1.0f, 2.0f);
  LevelWithTarget();
}

// Closes 40 percent of the height gap in one step, so attacker and target meet at one depth: from
// y 10 towards a target at y 20 it moves to 14. Called on each bite and each time a hit is
// survived.
void EnemyAggressiveScript::LevelWithTarget() {
  platform::GameObject* target = targetTransform.Get();
  if (!canLevel || !target) return;
  glm::vec3 p = transform.Position();
  p.y = platform::math::Lerp(p.y, target->transform.Position().y, 0.4f);
  transform.SetPosition(p);
}

void EnemyAggressiveScript::AttackHitCheck() {
  platform::GameObject* target = targetTransform.Get();
  if (!target) return;
  // The player's combat component is looked up on the first bite and kept for later ones.
  if (!curPlayerScript && myTargetType == TargetType::player) {
    curPlayerScript = combat::CombatTarget::AsComponent(combat::CombatTarget::Of(*target));
  }
  // Only the far band counts as a miss, judged by the last decision and not by a new measurement.
  if (playerDistance == Distance::far) return;
  core::SimManager* sim = Sim();
  switch (myTargetType) {
    case TargetType::mate:
      // A true result means this mate is done with, so the nearest pack member becomes the next
      // target and a bite still waiting is dropped.
      if (sim && sim->family.MateHit(&gameObject, curAttackDamage, mateTargetIndex)) {
        SetNewTarget(sim->family.GetClosestPackMember(transform.Position()));
        CancelInvoke("AttackHitCheck");
      }
      break;
    case TargetType::player:
      if (combat::CombatTarget* p = combat::CombatTarget::Of(curPlayerScript.Get())) {
        combat::Hit bite;
        bite.damage = curAttackDamage;
        bite.playerSide = false;
        bite.dodgeable = true;
        bite.attacker = &gameObject;
        p->TakeHit(bite);
      }
      break;
    case TargetType::enemy:
      if (combat::CombatTarget* other = combat::CombatTarget::Of(*target)) {
        combat::Hit bite;
        bite.damage = curAttackDamage;
        bite.playerSide = false;
        bite.attacker = &gameObject;
        // TakeHit returns false when the victim is already dead, as Bitten does here, so the
        // attacker stops chewing on a carcass and calms down.
        if (!other->TakeHit(bite)) ReturnToIdle();
      } else {
        ReturnToIdle();
      }
      break;
  }
}

// When no projectile can be had, the clip still plays and the rest is still taken, but nothing
// flies.
void EnemyAggressiveScript::RangedAttack() {
  if (!canDoAction) return;
  StartAttackMove(rangedAttackSounds, rangedAttackAnimationNames);
  if (ProjectileManager* pm = ProjectileManager::instance) {
    if (platform::GameObject* proj = pm->GetEnemyProjectile(static_cast<int>(myProjectileType))) {
      platform::GameObject* from = rangedAttackTransform.Get();
      // Place, aim, set the stats, then launch: LookAt works from the projectile's own position,
      // so it must be moved first. The aim is one unit above the target's origin.
      proj->transform.SetPosition(from ? from->transform.Position() : transform.Position());
      if (platform::GameObject* target = targetTransform.Get()) {
        proj->transform.LookAt(target->transform.Position() + glm::vec3(0, 1, 0));
      }
      if (auto* script = proj->GetComponent<EnemyProjectileScript>()) {
        script->SetStats(20.0f, curAttackDamage);
        script->Launch();
      }
    }
  }
  RestAfterAttack(3.0f, 4.0f);
}

void EnemyAggressiveScript::AllowAction() {
  if (!dead) canDoAction = true;
}

void EnemyAggressiveScript::PlayIdle() {
  if (curFightState == FightState::still || dead) return;
  CrossFade(idleAnimationName, 0.2f);
}

void EnemyAggressiveScript::SetStill() {
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->isKinematic = false;
  curFightState = FightState::still;
}

// When no clip is running any more, the animal fades back to idle and may act again, so a rest can
// end before its AllowAction timer fires. Stunned animals are left out so their held pose is not
// replaced.
void EnemyAggressiveScript::Update() {
  platform::Animation* a = myAnimation.Get();
  if (a && !a->IsPlaying() && !dead && !effects.stunned) {
    canDoAction = true;
    CrossFade(idleAnimationName, 1.0f);
  }
}

// Carries out the direction chosen by ReactToPlayer. With a speed of 6, a slow of 0.3 and a step
// of 0.02 seconds it moves 0.036 forward, or half that backward.
void EnemyAggressiveScript::FixedUpdate() {
  if (dead || effects.stunned) return;
  const float step = movementSpeed * moveSpeedMod * scene.time.fixedDeltaTime;
  switch (enemyMovementState) {
    case Directions::forward:
      CrossFade(walkForwardAnimationName, 0.2f);
      transform.Translate(glm::vec3(0.0f, 0.0f, step));
      break;
    case Directions::backward:
      CrossFade(walkBackwardAnimationName, 0.2f);
      transform.Translate(glm::vec3(0.0f, 0.0f, -0.5f * step));
      break;
    case Directions::still:
      // Sideways drift is stopped, but the vertical speed is kept so that a fall goes on.
      if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = glm::vec3(0.0f, rb->velocity.y, 0.0f);
      break;
    case Directions::left:
    case Directions::right:
      break;
  }
}

// Ends the fight and hands the animal to its idle behaviour. Disabling the component runs
// OnDisable, which gives back the panel and ends slow and poison.
void EnemyAggressiveScript::ReturnToIdle() {
  if (dead) return;
  if (isBoss) {
    if (ProximityEnemySpawner* s = mySpawner.Get()) s->BossDeactivated();
  }
  lockedOn = false;
  // Drops every call still waiting on this component, so no bite or decision fires after the
  // fight. A lost AllowAction does no harm, because OnEnable sets canDoAction again.
  CancelInvoke();
  if (core::SimManager* sim = Sim()) sim->targeting.LoseTarget();
  firstApproach = true;
  if (auto* idle = gameObject.GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(true);
  SetEnabled(false);
  SetLookAt(nullptr, false);
}

// Breaks off the fight but faces the given object for 4 seconds before going idle. lockedOn makes
// UpdateReactions return early meanwhile, and the far distance makes a bite already under way
// miss.
void EnemyAggressiveScript::ReturnToBase(platform::GameObject* lookTarget) {
  if (dead) return;
  playerDistance = Distance::far;
  lockedOn = true;
  SetLookAt(lookTarget, true);
  CancelInvoke("ReturnToIdle");
  Invoke("ReturnToIdle", 4.0f);
}

// ---- damage ----

bool EnemyAggressiveScript::Bitten(int dmgTaken, bool isCrit, bool isInstaKill, bool /*getSlowed*/,
                                   bool getPoisoned, bool launchIntoAir, bool /*getFrozen*/,
                                   bool /*getStaticCharge*/, bool /*getParalyze*/, bool isNPC,
                                   platform::GameObject* attackerObj) {
  platform::Random& rnd = scene.random;
  // A carcass can still be thrown about, but the false result tells the attacker that there is
  // nothing left to fight.
  if (dead) {
    if (launchIntoAir && !isBoss) LaunchIntoTheAir();
    return false;
  }
  CancelInvoke("ReturnToIdle");
  const bool playerSide = !isNPC;
  // A hit on an animal that is not fighting wakes it first. An evasive one below 5 percent health
  // ignores the hit one time in five and stays as it is.
  if (!IsEnabled() && !isBoss) {
    bool ignores = isEvasiveAnimal && GetCurHealthPercentage() < 0.05f && rnd.Value() < 0.2f;
    if (!ignores) {
      if (EnemyBehaviorController* c = myBehaviorController.Get())
        c->ActivateAgressiveBehavior(playerSide, attackerObj);
    }
  }
  // Checked again because the call above may have enabled the component. If it did not, the hit
  // counts as taken but costs no health.
  if (!IsEnabled()) return true;
  if (playerSide && !myElements) GetHealthPanel();
  if ((isInstaKill || oneHitWonder) && !isBoss) {
    // The damage becomes exactly the health left, so the number shown is what was really lost.
    dmgTaken = curHealth;
    isCrit = true;
  }
  curHealth -= dmgTaken;
  if (curHealth <= 0) {
    Killed(playerSide);
  } else {
    // One survived hit in five makes the animal flinch. Bosses and evasive animals below 10
    // percent health do not.
    if (rnd.Value() < 0.2f && !(isEvasiveAnimal && GetCurHealthPercentage() < 0.1f) && !isBoss &&
        !hitAnimationNames.empty()) {
      if (platform::Animation* a = myAnimation.Get()) a->Stop();
      CrossFadeRandom(hitAnimationNames, 0.2f);
    }
    if (getPoisoned) PoisonEnemy(dmgTaken);
    LevelWithTarget();
  }
  // Tested again because Killed can lead to OnDisable, which gives the panel back.
  if (myElements && playerSide) {
    ShowDamage(dmgTaken, isCrit);
    core::SimManager* sim = Sim();
    if (sim && sim->prey.IsBloodOn() && !pounceTargets.empty()) {
      sim->prey.PlayBloodEffect(
          pounceTargets[static_cast<size_t>(rnd.Range(0, static_cast<int>(pounceTargets.size()) - 1))].Get());
    }
  }
  if (launchIntoAir && !isBoss) LaunchIntoTheAir();
  return true;
}

// The flags are passed by position, so their order must follow Bitten's parameters: swapping two
// of them would still compile. The side is inverted, as Bitten asks whether the attacker is an
// NPC.
bool EnemyAggressiveScript::TakeHit(const combat::Hit& hit) {
  return Bitten(hit.damage, hit.critical, hit.instaKill, hit.slows, hit.poisons, hit.launches, hit.freezes,
                hit.charges, hit.paralyses, !hit.playerSide, hit.attacker);
}

// Gives a fraction and not a percentage: 0.05 stands for 5 percent. After an overkill it is
// negative, as -5 of 100 gives -0.05.
float EnemyAggressiveScript::GetCurHealthPercentage() const {
  if (maxHealth <= 0) return 0.0f;
  return static_cast<float>(curHealth) / static_cast<float>(maxHealth);
}

void EnemyAggressiveScript::ShowDamage(int amount, bool crit) {
  if (!myElements) return;
  myElements->ShowDamage(amount, crit, GetCurHealthPercentage());
}

void EnemyAggressiveScript::PoisonEnemy(int playersAttackDamage) {
  effects.Poison(playersAttackDamage, 0.4f, 4.0f);
}

// One tick of poison. It may fire after death or after the poison ended, hence the guard. A death
// by poison is always counted as the player's kill.
void EnemyAggressiveScript::DamagedByPoison() {
  if (dead || !effects.isPoisoned) return;
  curHealth -= effects.bleedDamage;
  if (!myElements) GetHealthPanel();
  ShowDamage(effects.bleedDamage, false);
  if (curHealth <= 0) Killed(true);
}

void EnemyAggressiveScript::EndPoison() { effects.EndPoison(); }

// Kinematic parts follow the animation; with the flag off, physics moves them and the body goes
// limp.
void EnemyAggressiveScript::SetRagdollKinematic(bool kinematic) {
  for (const auto& r : ragdollRigidbodies) {
    if (platform::Rigidbody* rb = r.Get()) rb->isKinematic = kinematic;
  }
}

// Jumps to the last frame of the death clip, so the body is limp at once without playing the whole
// fall.
void EnemyAggressiveScript::PlayDeathEnd() {
  platform::Animation* a = myAnimation.Get();
  if (!a) return;
  if (platform::AnimationState* s = a->State(deathAnimationName)) {
    a->Play(deathAnimationName);
    s->SetNormalizedTime(1.0f);
  }
}

void EnemyAggressiveScript::StartFalling() {
  platform::Random& rnd = scene.random;
  PlayDeathEnd();
  if (!dead) SetRagdollKinematic(false);
  // The stunned flag keeps UpdateReactions, Update and FixedUpdate from moving or animating the
  // body while physics has it.
  effects.stunned = true;
  if (platform::Rigidbody* rb = myRigidbody.Get()) {
    rb->AddTorque(glm::vec3(rnd.Range(-10.0f, 10.0f), rnd.Range(-10.0f, 10.0f), rnd.Range(-10.0f, 10.0f)));
  }
}

void EnemyAggressiveScript::LaunchIntoTheAir() {
  platform::Random& rnd = scene.random;
  PlayDeathEnd();
  if (!dead) SetRagdollKinematic(false);
  effects.stunned = true;
  if (platform::Rigidbody* rb = myRigidbody.Get()) {
    // Each value is drawn into its own variable because C++ leaves the order of argument
    // evaluation open; this way the same random state gives the same throw.
    float x = rnd.Range(-10.0f, 10.0f);
    float y = rnd.Range(10.0f, 30.0f);
    float z = rnd.Range(-10.0f, 10.0f);
    rb->velocity = glm::vec3(x, y, z);
    float tx = rnd.Range(-10.0f, 10.0f);
    float ty = rnd.Range(-10.0f, 10.0f);
    float tz = rnd.Range(-10.0f, 10.0f);
    rb->AddTorque(glm::vec3(tx, ty, tz));
  }
  // A second launch starts the 3 seconds anew. For a carcass RegainFooting does nothing, so it
  // stays limp.
  CancelInvoke("RegainFooting");
  Invoke("RegainFooting", 3.0f);
}

void EnemyAggressiveScript::RegainFooting() {
  if (dead) return;
  effects.stunned = false;
  SetRagdollKinematic(true);
}

void EnemyAggressiveScript::StunEnemy() {
  if (dead || isBoss) return;
  canDoAction = false;
  SetStill();
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  if (core::SimManager* sim = Sim()) sim->prey.PlayStunnedEffect(myDamageTextPosition.Get());
  if (platform::Animation* a = myAnimation.Get(); a && !idleAnimationName.empty()) a->Play(idleAnimationName);
  // At a hundredth of its speed the idle clip looks frozen but still counts as playing.
  // UnstunEnemy sets the speed back to 1.
  SetClipSpeed(idleAnimationName, 0.01f);
  effects.Stun(1.0f);
}

void EnemyAggressiveScript::UnstunEnemy() {
  if (dead) return;
  effects.stunned = false;
  canDoAction = true;
  SetClipSpeed(idleAnimationName, 1.0f);
}

// When the effect is refused nothing else changes. The attack modifier stretches the rests between
// attacks, the move modifier shortens each step, and the clips are slowed to match.
void EnemyAggressiveScript::SlowEnemy() {
  if (!effects.Slow(3.0f)) return;
  attackSpeedModifier = 0.3f;
  SetClipSpeed(walkForwardAnimationName, 0.3f);
  SetClipSpeed(idleAnimationName, 0.3f);
  for (const std::string& h : hitAnimationNames) SetClipSpeed(h, 0.3f);
  for (const std::string& a : attackAnimationNames) SetClipSpeed(a, 0.3f);
  SetClipSpeed(walkBackwardAnimationName, -0.3f);
  moveSpeedMod = 0.3f;
}

void EnemyAggressiveScript::EndSlowEffect() {
  if (!effects.EndSlow()) return;
  attackSpeedModifier = 1.0f;
  SetClipSpeed(walkForwardAnimationName, 1.0f);
  SetClipSpeed(idleAnimationName, 1.0f);
  for (const std::string& h : hitAnimationNames) SetClipSpeed(h, 1.0f);
  for (const std::string& a : attackAnimationNames) SetClipSpeed(a, attackAnimationSpeed);
  SetClipSpeed(walkBackwardAnimationName, -1.2f);
  moveSpeedMod = 1.0f;
}

void EnemyAggressiveScript::FreezeEnemy() {
  // The order matters: a dead animal or a boss is turned away before the effect is started.
  if (dead || isBoss || !effects.Freeze(3.0f)) return;
  BeginStunLike();
  if (platform::GameObject* ice = myIceObject.Get()) {
    ice->SetActive(true);
    ice->transform.SetPosition(transform.Position());
    ice->transform.SetEulerAngles(glm::vec3(0.0f, scene.random.Range(0.0f, 0.5f), 0.0f));
  }
}

// Frozen or paralysed: held still in the first frame of its swim.
void EnemyAggressiveScript::BeginStunLike() {
  effects.stunned = true;
  canDoAction = false;
  SetStill();
  if (platform::Rigidbody* rb = myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  // Stops the turning but keeps the target, so EndStunLike only has to switch the component on
  // again.
  SetLookAt(nullptr, false);
  if (platform::Animation* a = myAnimation.Get(); a && !walkForwardAnimationName.empty()) {
    a->Play(walkForwardAnimationName);
  }
  SetClipSpeed(walkForwardAnimationName, 0.01f);
}

// The shared way out of a freeze or a paralysis; only a freeze has ice to take away.
void EnemyAggressiveScript::EndStunLike(bool frozen) {
  effects.stunned = false;
  canDoAction = true;
  if (auto* look = gameObject.GetComponent<platform::SmoothLookAt>()) look->SetEnabled(true);
  SetClipSpeed(walkForwardAnimationName, 1.0f);
  if (frozen) {
    if (platform::GameObject* ice = myIceObject.Get()) ice->SetActive(false);
    myIceObject.Reset();
  }
}

void EnemyAggressiveScript::UnfreezeEnemy() {
  if (dead || !effects.Unfreeze()) return;
  EndStunLike(true);
}

void EnemyAggressiveScript::ParalyzeEnemy() {
  if (dead || isBoss || !effects.Paralyse(3.0f)) return;
  BeginStunLike();
}

void EnemyAggressiveScript::UnparalyzeEnemy() {
  if (dead || !effects.Unparalyse()) return;
  EndStunLike(false);
}

// ---- death and the carcass ----

void EnemyAggressiveScript::Killed(bool killedByPlayer) {
  // Set before anything else, so timers and calls that come in during the steps below already see
  // a dead animal.
  dead = true;
  if (platform::AudioSource* a = myAudio.Get()) a->Stop();
  PlaySound(deathSound);
  enemyMovementState = Directions::still;
  curFightState = FightState::beaten;
  // UnfreezeEnemy returns early for a dead animal, so the ice and the slowed clip are cleared
  // right here.
  if (effects.isFrozen) {
    if (platform::GameObject* ice = myIceObject.Get()) ice->SetActive(false);
    effects.isFrozen = false;
    SetClipSpeed(walkForwardAnimationName, 1.0f);
  }
  if (platform::Rigidbody* rb = myRigidbody.Get()) {
    if (!rb->isKinematic) {
      rb->velocity = glm::vec3(0.0f);
      rb->angularVelocity = glm::vec3(0.0f);
    }
    // From here physics owns the body: gravity pulls it down, it may turn freely, and the heavy
    // drag slows it. RestoreBody puts constraints and drag back before the next use.
    rb->useGravity = true;
    rb->constraints = platform::RigidbodyConstraints::None;
    rb->drag = kCarcassDrag;
    rb->angularDrag = kCarcassAngularDrag;
  }
  SetRagdollKinematic(false);
  CancelInvoke("Dissappear");
  Invoke("Dissappear", kCarcassSeconds);
  if (platform::Animation* a = myAnimation.Get(); a && !deathAnimationName.empty())
    a->Play(deathAnimationName);
  SetLookAt(nullptr, false);
  CancelInvoke("UpdateReactions");
  CancelInvoke("UnstunEnemy");
  CancelInvoke("AttackHitCheck");
  CancelInvoke("ReturnToIdle");
  if (!isBoss) ShowEatSprites(true);
  effects.stunned = false;
  canDoAction = false;
  core::SimManager* sim = Sim();
  EnemyBehaviorController* c = myBehaviorController.Get();
  // Experience and credit go out only for the player's kills; an animal killed by another one
  // gives none.
  if (killedByPlayer && sim) {
    sim->prey.KilledEnemy(myExperience, &gameObject, enemyName, c ? c->enemyIndex : 0,
                          std::string(EnemyBehaviorController::EnemyTypeName(
                              c ? c->myEnemyType : EnemyBehaviorController::EnemyType::forestAnimal)));
    sim->Invoke("LoseTarget", 0.2f);
  }
  if (isBoss && sim) {
    ProximityEnemySpawner* s = mySpawner.Get();
    // Asked after dead is set, so this boss can count as fallen. The defeat is reported only once
    // the spawner says all of its bosses are dead.
    if (s && s->CheckIfAllBosssesDead()) sim->pools.DefeatedBoss(enemyName, c ? c->enemyIndex : 0);
  }
  if (sim && sim->prey.IsBloodOn()) sim->prey.PlayDeathEffect(transform.Position() + glm::vec3(0, 0.025f, 0));
  // Comes last because disabling this component runs OnDisable, which gives back the panel that
  // the eat sprites above are shown on.
  if (c) c->TurnOffAllBehaviors();
}

// Takes one bite of meat from the carcass. With an eaten level of 3 the third call reaches 0 and
// brings the sinking forward to half a second from now. Once it sinks, further bites are ignored.
void EnemyAggressiveScript::LoseEatLevel() {
  if (!dead || sinking_) return;
  eatenLevel -= 1;
  if (myElements) myElements->ShowEatLevelLost(eatenLevel);
  if (eatenLevel <= 0) {
    CancelInvoke("Dissappear");
    Invoke("Dissappear", 0.5f);
  }
}

// Whatever time was left, the carcass now gets a full 30 seconds from this call.
void EnemyAggressiveScript::DelayedDissapear() {
  CancelInvoke("Dissappear");
  Invoke("Dissappear", kRetrySeconds);
}

// Sinks the carcass or tries again later. With the player 10 units away and meat left it waits
// another 30 seconds; once eaten up it sinks wherever it is.
void EnemyAggressiveScript::Dissappear() {
  // Only a carcass out in the sea sinks, and only once; a live or parked animal stays as it is.
  if (isBoss || !dead || sinking_) return;
  if (core::SimManager* sim = Sim(); sim && sim->pools.IsPooled(&gameObject)) return;
  LoseHealthPanel();
  EnemyBehaviorController* c = myBehaviorController.Get();
  const bool grabbed = c && c->isGrabbed;
  const bool inDen = c && c->isInDen;
  core::SimManager* sim = Sim();
  platform::GameObject* player = sim && sim->curPlayer ? &sim->curPlayer->gameObject : nullptr;
  const bool playerFar =
      !player || glm::distance(player->transform.Position(), transform.Position()) > kNearPlayer;
  if ((!grabbed && !inDen && playerFar) || eatenLevel <= 0) {
    sinking_ = true;
    if (platform::Rigidbody* rb = myRigidbody.Get()) {
      // Kinematic, so that gravity and collisions do not work against the tween that moves it
      // down.
      rb->isKinematic = true;
      rb->velocity = glm::vec3(0.0f);
    }
    platform::TweenSystem::Of(scene).MoveBy(gameObject, glm::vec3(0.0f, -2.0f, 0.0f), 2.0f);
    CancelInvoke("ReturnToPool");
    // Slightly longer than the 2 second tween, so the body has finished sinking before it is taken
    // away.
    Invoke("ReturnToPool", 2.1f);
  } else if (!inDen) {
    CancelInvoke("Dissappear");
    Invoke("Dissappear", kRetrySeconds);
  }
}

void EnemyAggressiveScript::ReturnToPool() {
  // Both timers are cleared so that neither can fire on the animal after it is handed out again.
  CancelInvoke("Dissappear");
  CancelInvoke("ReturnToPool");
  if (core::SimManager* sim = Sim()) {
    sim->pools.ReturnDinosaur(&gameObject);
  } else {
    gameObject.SetActive(false);
  }
}

// Kills without leaving a carcass. The former health is kept because curHealth is already 0 when
// the number is shown, and ReturnToPool cancels the 45 second timer that Killed started.
void EnemyAggressiveScript::Vaporize() {
  if (dead || isBoss) return;
  CancelInvoke("ReturnToIdle");
  if (!myElements) GetHealthPanel();
  const int former = curHealth;
  curHealth = 0;
  Killed(true);
  // Killed may have released the panel already; show the number only on a panel still held.
  if (myElements) myElements->ShowDamage(former, true, 0.0f);
  if (core::SimManager* sim = Sim()) sim->targeting.LoseTarget();
  LoseHealthPanel();
  ReturnToPool();
}

// ---- the health panel ----

void EnemyAggressiveScript::GetHealthPanel() {
  if (myElements) return;
  core::SimManager* sim = Sim();
  // There may be no free panel, in which case myElements stays null; that is why its users test it
  // each time.
  hud::HUDFollowElements* e = sim ? sim->pools.GetFreeHealthPanel() : nullptr;
  if (!e) return;
  myElements = e;
  e->Attach(myDamageTextPosition ? myDamageTextPosition.Get() : &gameObject, myLevel,
            GetCurHealthPercentage(), eatenLevel);
  ShowEatSprites(dead);
}

void EnemyAggressiveScript::ShowEatSprites(bool shown) {
  if (myElements) myElements->ShowEatSprites(shown);
}

void EnemyAggressiveScript::LoseHealthPanel() {
  hud::HUDFollowElements* e = myElements;
  // Cleared before Detach, so a second call finds nothing to give back.
  myElements = nullptr;
  if (!e || !Sim()) return;
  e->Detach();
}

// ---- helpers ----

void EnemyAggressiveScript::SetClipSpeed(const std::string& clip, float speed) {
  platform::Animation* a = myAnimation ? myAnimation.Get() : gameObject.GetComponent<platform::Animation>();
  if (!a || clip.empty()) return;
  if (platform::AnimationState* s = a->State(clip)) s->speed = speed;
}

void EnemyAggressiveScript::CrossFade(const std::string& clip, float fade) {
  if (platform::Animation* a = myAnimation.Get(); a && !clip.empty()) a->CrossFade(clip, fade);
}

void EnemyAggressiveScript::PlaySound(const std::string& sound) {
  platform::AudioSource* audio = myAudio.Get();
  if (!audio || sound.empty()) return;
  if (auto clip = platform::AudioSystem::Of(scene).FindClip(sound)) audio->PlayOneShot(clip);
}

void EnemyAggressiveScript::PlayRandomSound(const std::vector<std::string>& sounds) {
  if (sounds.empty()) return;
  // The upper bound is the last valid index; the empty list has been turned away above, where it
  // would have been -1.
  PlaySound(sounds[static_cast<size_t>(scene.random.Range(0, static_cast<int>(sounds.size()) - 1))]);
}

void EnemyAggressiveScript::CrossFadeRandom(const std::vector<std::string>& clips, float fade) {
  if (clips.empty()) return;
  CrossFade(clips[static_cast<size_t>(scene.random.Range(0, static_cast<int>(clips.size()) - 1))], fade);
}

void EnemyAggressiveScript::SetLookAt(platform::GameObject* target, bool enabled) {
  auto* look = gameObject.GetComponent<platform::SmoothLookAt>();
  if (!look) return;
  // A null target leaves the old one in place, so passing null with false only pauses the turning.
  if (target) look->SetTarget(target);
  look->SetEnabled(enabled);
}

}  // namespace tw::wildlife
