/*
 * Declares the component that runs an animal's fight, along with the enums for its state and the
 * text names of its projectiles. The behaviour controller drives it from outside: it enables the
 * component, hands it a target through SetNewTarget, and disables it again when the animal flees
 * or is picked up. The dead flag kept here is what the controller reads before it starts a fight,
 * a flight or a positioning step. Stun, slow, freeze, paralysis and poison each have a method that
 * begins them and one that ends them, and the ending methods are handed to the effects member by
 * name.
 */
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "combat/combat_target.h"
#include "combat/status_effects.h"
#include "platform/physics/rigidbody_constraints.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Rigidbody;
class AudioSource;
class Animation;
}  // namespace tw::platform

namespace tw::hud {
struct HUDFollowElements;
}

namespace tw::wildlife {

class EnemyBehaviorController;
class ProximityEnemySpawner;

// A wild animal's fight behaviour and the keeper of its combat numbers: level, health, damage,
// experience and the bites its carcass still offers. Every hit on the animal goes through Bitten,
// which is how it takes a hit as a combat target.
class EnemyAggressiveScript : public platform::Component, public combat::CombatTarget {
 public:
  // The values rise from near to far, so a larger number means a more distant target;
  // ClassifyDistance picks one relative to the reach it is given, not from fixed distances.
  enum class Distance { tooclose = 0, close = 1, medium = 2, far = 3 };
  enum class Directions { forward = 0, backward = 1, left = 2, right = 3, still = 4 };
  enum class FightState { punching = 0, blocking = 1, moving = 2, still = 3, beaten = 4 };
  enum class TargetType { player = 0, mate = 1, enemy = 2 };
  // A value added here also needs its row in EnumNames at the end of the header, otherwise it has
  // no text name.
  enum class Projectiles { arrow = 0, axe = 1, fireball = 2, greenFireball = 3, waterBall = 4, rocks = 5 };

  static void Describe(platform::FieldList<EnemyAggressiveScript>& fields);
  std::string_view TypeName() const override { return "EnemyAggressiveScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::Animation> myAnimation;
  platform::Ref<platform::GameObject> targetTransform;
  platform::Transform* myTransform = nullptr;
  platform::Ref<platform::Rigidbody> myRigidbody;
  platform::Ref<platform::AudioSource> myAudio;
  Distance playerDistance = Distance::far;
  Directions enemyMovementState = Directions::still;
  FightState curFightState = FightState::still;
  // Starts false, so a fresh animal may not act until something sets it. PauseAction clears it
  // without disabling the component.
  bool canDoAction = false;
  bool dead = false;
  bool firstApproach = true;
  std::string enemyName;
  int myExperience = 150;
  int maxHealth = 0;
  int curHealth = 0;
  float attackDistance = 3.0f;
  int attackDamage = 5;
  int curAttackDamage = 0;
  float movementSpeed = 10.0f;
  int myLevel = 1;
  int maxEatLevel = 3;
  int eatenLevel = 3;
  std::string idleAnimationName;
  std::string walkForwardAnimationName;
  std::string walkBackwardAnimationName;
  std::vector<std::string> hitAnimationNames;
  std::vector<std::string> attackAnimationNames;
  std::vector<std::string> attackSounds;
  std::vector<std::string> rangedAttackAnimationNames;
  std::vector<std::string> rangedAttackSounds;
  platform::Ref<platform::GameObject> rangedAttackTransform;
  Projectiles myProjectileType = Projectiles::arrow;
  float attackAnimationSpeed = 1.0f;
  std::string deathAnimationName;
  std::string deathSound;
  bool lockedOn = false;
  int initHealth = 0;
  int initAttack = 0;
  int initExperience = 0;
  platform::Ref<platform::GameObject> myDamageTextPosition;
  platform::Ref<platform::GameObject> camZoomPosition;
  bool canInstaKill = true;
  bool oneHitWonder = false;
  // The controller lets a boss ignore a mate or another animal that crosses its own perimeter; the
  // player can still set it off.
  bool isBoss = false;
  std::vector<platform::Ref<platform::GameObject>> pounceTargets;
  std::vector<platform::Ref<platform::Rigidbody>> ragdollRigidbodies;
  bool isEvasiveAnimal = false;
  platform::Ref<EnemyBehaviorController> myBehaviorController;
  platform::Ref<platform::GameObject> playerTransform;
  platform::Ref<ProximityEnemySpawner> mySpawner;
  std::string startAnimationName;
  std::string startSoundClip;
  TargetType myTargetType = TargetType::player;
  int pLevel = 1;
  // The controller clears this while a land animal is in water and sets it again when the animal
  // leaves, because the water step then decides its height.
  bool canLevel = true;
  platform::Ref<platform::Component> curPlayerScript;  // the player's combat target
  int mateTargetIndex = 0;
  float moveSpeedMod = 1.0f;
  float attackSpeedModifier = 1.0f;
  platform::Ref<platform::GameObject> myIceObject;
  // The strings repeat the names of methods declared below, so renaming one of those methods means
  // changing its string here too.
  combat::StatusEffects effects{
      *this,
      {"UnstunEnemy", "EndSlowEffect", "UnfreezeEnemy", "UnparalyzeEnemy", "DamagedByPoison", "EndPoison"}};
  hud::HUDFollowElements* myElements = nullptr;

  // Classes of a distance d to the target for a reach a (boundaries belong to the nearer class).
  static Distance ClassifyDistance(float d, float a);

  void UpdateStatsForLevel(int playerLevel);
  // Must cope with null: the controller enables the fight and then passes null when there is no
  // SimManager to find a family member.
  void SetNewTarget(platform::GameObject* newTarget);
  void SetSpawner(ProximityEnemySpawner* spawner);
  void ReturnToBase(platform::GameObject* lookTarget);
  void ReturnToIdle();
  // Nine bools stand in a row and an int converts to bool silently, so swapped arguments still
  // compile. Check the order at each call against this list.
  bool Bitten(int dmgTaken, bool isCrit, bool isInstaKill, bool getSlowed, bool getPoisoned,
              bool launchIntoAir, bool getFrozen, bool getStaticCharge, bool getParalyze, bool isNPC,
              platform::GameObject* attackerObj);
  bool TakeHit(const combat::Hit& hit) override;
  void LaunchIntoTheAir();
  void StunEnemy();
  void UnstunEnemy();
  void Vaporize();
  void LoseEatLevel();
  void GetHealthPanel();
  void LoseHealthPanel();
  int GetCurHealth() const { return curHealth; }
  // Stores the number as given: it is not held to maxHealth, and reaching zero here does not run
  // Killed.
  void SetCurHealth(int newHealth) { curHealth = newHealth; }
  float GetCurHealthPercentage() const;
  platform::GameObject* GetDamageTextTransform() const { return myDamageTextPosition.Get(); }
  // The controller calls this when a carried animal is let go outside the den; inside the den it
  // is not called.
  void DelayedDissapear();
  void Dissappear();
  void ReturnToPool();
  void Killed(bool killedByPlayer);
  void PoisonEnemy(int playersAttackDamage);
  void DamagedByPoison();
  void EndPoison();
  void SlowEnemy();
  void EndSlowEffect();
  void FreezeEnemy();
  void UnfreezeEnemy();
  void ParalyzeEnemy();
  void UnparalyzeEnemy();
  // Raises a flag and starts no timer, unlike the effects that have an ending method in this
  // class.
  void ApplyStaticCharge() { effects.isStaticCharged = true; }
  void StartFalling();
  // The same action as RegainFooting under a second name, so a change there changes both.
  void StopFalling() { RegainFooting(); }
  void RegainFooting();
  void PauseAction() { canDoAction = false; }
  void PlayDeathEnd();
  void UpdateReactions();
  void ReactToPlayer();
  void Attack();
  void AttackHitCheck();
  void RangedAttack();
  void AllowAction();
  void PlayIdle();
  void SetStill();
  void LevelWithTarget();
  // True while the carcass moves down on its way back to the pool.
  bool IsSinking() const { return sinking_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void WakeUp();
  // Undoes what a death, a stun or a paralysis left on a reused animal.
  void RestoreBody();
  void SetRagdollKinematic(bool kinematic);
  void SetClipSpeed(const std::string& clip, float speed);
  void CrossFade(const std::string& clip, float fade);
  void PlaySound(const std::string& sound);
  void PlayRandomSound(const std::vector<std::string>& sounds);
  // The start of an attack: the animation cut short, then a random sound and clip of the attack.
  void StartAttackMove(const std::vector<std::string>& sounds, const std::vector<std::string>& clips);
  // No action until a random time within the range, shortened by the attack speed; standing still.
  void RestAfterAttack(float minSeconds, float maxSeconds);
  void CrossFadeRandom(const std::vector<std::string>& clips, float fade);
  void SetLookAt(platform::GameObject* target, bool enabled);
  void ShowDamage(int amount, bool crit);
  void ShowEatSprites(bool shown);
  void BeginStunLike();
  void EndStunLike(bool frozen);

  platform::RigidbodyConstraints initConstraints_ = platform::RigidbodyConstraints::None;
  bool initKinematic_ = false;
  float initDrag_ = 0.0f;
  float initAngularDrag_ = 0.0f;
  bool awake_ = false;
  bool sinking_ = false;
};

// The parameter has no name because its value is never read; its type alone selects this overload.
// Callers can loop over the result and compare values to turn an enumerator into text.
constexpr auto EnumNames(EnemyAggressiveScript::Projectiles) {
  using P = EnemyAggressiveScript::Projectiles;
  // Each pair deduces to a const char* and a Projectiles, whatever the length of the literal,
  // which is what lets std::array deduce a single element type.
  return std::array{std::pair{"arrow", P::arrow},         std::pair{"axe", P::axe},
                    std::pair{"fireball", P::fireball},   std::pair{"greenFireball", P::greenFireball},
                    std::pair{"waterBall", P::waterBall}, std::pair{"rocks", P::rocks}};
}

}  // namespace tw::wildlife
