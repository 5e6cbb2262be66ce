#pragma once

#include <string>
#include <vector>

#include "combat/combat_target.h"
#include "player/player_part.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class CameraShake;
class SmoothLookAt;
class SphereCollider;
class UIFloatingText;
}  // namespace tw::platform

namespace tw::hud {
class SkillButton;
}

namespace tw::player {

// How the player fights: the bite and the swipe, the pounce, the lock-on, being hurt (the
// player's side as a combat target), marking and stealth, the three abilities and the rage, the
// stat modifiers a bite's damage comes from, and the hits scene effects deal.
class PlayerCombat : public PlayerPart, public combat::CombatTarget {
 public:
  static void Describe(platform::FieldList<PlayerCombat>& fields);
  std::string_view TypeName() const override { return "PlayerCombat"; }

  // Stat modifiers.
  float attackDamageModifier = 1.0f;
  float attackSpeedModifier = 1.0f;
  float runSpeedModifier = 1.0f;
  float critChanceModifier = 1.0f;
  float dodgeChanceModifier = 1.0f;
  int attackDamage = 3;
  bool lifeStealActive = false;
  int lifeStealEffectStrength = 0;

  bool forceCrit = false;
  bool isStealthed = false;
  bool lockedOnEnemy = false;
  bool canAttack = true;
  bool canAttack2 = true;
  bool canPee = true;
  bool canGoStealth = true;
  platform::Ref<platform::GameObject> curTarget;
  platform::Ref<platform::GameObject> tempPounceObject;
  platform::Ref<platform::SphereCollider> swipeCollider;
  platform::Ref<platform::SphereCollider> peeCollider;
  platform::Ref<platform::GameObject> unlockFromEnemyButton;
  platform::Ref<platform::GameObject> perfectPounceEffect;
  platform::Ref<platform::SmoothLookAt> camLookScript;
  platform::Ref<hud::SkillButton> ability1CooldownSprite;
  platform::Ref<hud::SkillButton> ability2CooldownScript;
  platform::Ref<hud::SkillButton> ability3CooldownSprite;
  int ability1Level = 0;
  int ability2Level = 0;
  int ability3Level = 0;
  bool isEnraged = false;
  float nonRageAtkModifier = 1.0f;
  float nonRageAtkSpeedModifier = 1.0f;
  float nonRageRunSpeedModifier = 1.0f;
  std::string skill1ClipName = "Skill1";
  // Being hurt: wild animals' bites, projectiles and hazards.
  std::vector<std::string> hurtAnimationNames;
  std::string dodgeAnimationName;
  platform::Ref<platform::Animation> myAnimation;
  platform::Ref<platform::UIFloatingText> floatingText;
  platform::Ref<platform::CameraShake> cameraShake;

  void UpdateStatBoosters(int stat1, int stat2, int stat3, int stat4);
  void SetAttackDamageModifier(float level, float divider);
  void SetAttackSpeed(float level, float divider);
  void SetRunSpeedModifier(float level, float divider);
  void SetCritChance(float level, float divider);
  void SetLifeSteal(bool active, int strength);
  void CalculateAttackDamage();

  void Attack();
  void Attack2();
  void BiteEnemy(platform::GameObject& target);
  void PounceFinished(float completion);
  void LockOnToEnemy(platform::GameObject& enemy);
  void UnlockFromEnemy(platform::GameObject* killedEnemy, bool force);
  void HurtPlayer(int dmgAmount, bool isDodgeable);
  // A wild animal's bite, a shot or a hazard: hurts through HurtPlayer while alive.
  bool TakeHit(const combat::Hit& hit) override;
  void Pee();
  void ToggleStealthMode();
  void Ability1();
  void Ability2();
  void Ability3();
  void Enrage();
  void EndRage();
  void SetAbilityLevels(int level1, int level2, int level3, int level4);
  void StunEnemy(platform::GameObject& enemy);
  void NovaBlastHit(platform::GameObject& enemy);
  void DisableMouthCollider();
  void DisableSwipeCollider();
  void CanAttack() { canAttack = true; }
  void CanAttack2();
  void CanPeeAgain();
  void CanStealthAgain() { canGoStealth = true; }
  void DisablePounceParticles();
  void ChooseFromList(const std::vector<std::string>& names, float fade);

 private:
  void LifeSteal(int damage);
  // A stat setter called during rage moves the base the rage returns to, keeping rage on top.
  void RebaseRage(float& modifier, float& nonRage, float factor);
  float rageAtkFactor_ = 1.0f;
  float rageAtkSpeedFactor_ = 1.0f;
  float rageRunFactor_ = 1.0f;
};

}  // namespace tw::player
