#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "player/playable_kind.h"
#include "player/player_combat.h"
#include "player/player_feeding.h"
#include "player/player_locomotion.h"
#include "player/player_looks.h"

namespace tw::platform {
class Collider;
class Material;
}  // namespace tw::platform

namespace tw::player {

// The player's animal, as the rest of the game sees it: one face over four components on the
// player's object, each owning one concern's state and rules: its body and looks (PlayerLooks),
// how it moves (PlayerLocomotion), how it fights (PlayerCombat), and how it eats and carries
// (PlayerFeeding). The face keeps every operation's name, so the manager, the buttons, the
// delayed calls and the other subsystems reach the player as before; its own frame hooks run the
// parts in the player's step order. A part's state is read through its accessor:
// player.Locomotion().isSwimming.
class PlayerController : public platform::Component {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;
  using AgeLevel = player::AgeLevel;
  using PlayableAnimal = player::PlayableAnimal;

  PlayerController();
  ~PlayerController() override;

  std::string_view TypeName() const override { return "PlayerController"; }
  const platform::MethodTable& Methods() const override;

  // The parts, found on the object (or added, for a player built bare in code).
  PlayerLooks& Looks() const;
  PlayerLocomotion& Locomotion() const;
  PlayerCombat& Combat() const;
  PlayerFeeding& Feeding() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void AfterAnimation() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // ---- body and looks ----
  PlayableAnimal* Animal();
  const PlayableAnimal* Animal() const;
  const AgeLevel* CurrentAge() const;
  void SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
              const std::string& texture);
  void SetMale();
  void SetFemale();
  void SetColor(int newColorIndex, const std::string& texture);
  void SetTinting(const platform::Color& newColor);
  void SetPitch(float newPitch);
  void SetElementIndex(int newElementIndex);
  void SetStatsForLevel(int level);
  void LeveledUp();
  void ShutOffLevelUpParticles();
  float GetHealthMod() const;
  platform::GameObject* GetAnimalObject(int kind);
  std::string GetAnimalMesh(int kind) const;
  std::shared_ptr<platform::Material> GetAnimalMaterial(int kind) const;
  float GetAnimalSize(int kind) const;
  glm::vec3 GetAnimalOffset(int kind) const;
  std::string GetAnimalName(int kind) const;
  void SetNormalMat();
  void SetHeatMat(const std::shared_ptr<platform::Material>& heatMaterial);
  // ---- locomotion, sleep and the family's touches ----
  void Run();
  void StopRunning();
  void CalculateRunSpeed();
  void StartFlyUp();
  void StopFlyUp();
  void StartFlyDown();
  void StopFlyDown();
  void HideGroundButton();
  void CanGroundAgain();
  void CanJumpAgain();
  void UpdateTurnSpeed();
  void AllowMove();
  void AllowAct();
  void PauseMovement(float seconds);
  void OutOfEnergy();
  void PlayerKilled();
  void ResetState();
  void EnterWater();
  void LeaveWater();
  void Submerged(bool submerged);
  void FreeCamera();
  void LockCamera();
  void POVCamera();
  void FinishedCameraTween();
  void ChangeCameraFOV(float fov);
  void SetDualJoysticks(bool value);
  void SetIsTouchRotating(bool value);
  void PlayIdle();
  void StrandedFlop();
  void EndFlop();
  void KickUpSand();
  void TurnOffSandCloud();
  void FallDeath();
  void Sleep();
  void PlaySleepAnimation();
  void WakeUp();
  void PawMate(platform::GameObject* mate, int mateStage);
  void SnuggleMate(platform::GameObject* mate, int mateStage);
  void WrestleMate(platform::GameObject* mate, int mateStage);
  void FinishedWrestling();
  // ---- combat ----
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
  void CanAttack();
  void CanAttack2();
  void CanPeeAgain();
  void CanStealthAgain();
  void DisablePounceParticles();
  // ---- feeding and carrying ----
  void CarryBaby(platform::GameObject& pup);
  void EatFish(platform::GameObject& fish);
  void GrabPrey(platform::GameObject& prey, bool needDrag, int sizeLevel);
  void ReleasePrey();
  bool CheckForCarryingPrey() const;
  bool GetIsCarnivore() const;
  void ShowEatAction(platform::GameObject& food);
  void HideEatAction(platform::GameObject& food);
  void StartEating();
  void StopEating();
  void CancelEating();
  void EatingComplete();
  void StepEating();
  void ToggleEatCollider();
  void EnableEatCollider();
  void ManualUnlockFromEnemy() { UnlockFromEnemy(nullptr, true); }
  void CleanMate() { Attack(); }

 private:
  template <class Part>
  Part& Find(platform::Ref<Part>& part) const;
  mutable platform::Ref<PlayerLooks> looks_;
  mutable platform::Ref<PlayerLocomotion> locomotion_;
  mutable platform::Ref<PlayerCombat> combat_;
  mutable platform::Ref<PlayerFeeding> feeding_;
};

}  // namespace tw::player
