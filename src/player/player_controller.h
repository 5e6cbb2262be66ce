#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/combat_target.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/color.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/ray.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "player/floor_guard.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class Camera;
class Collider;
class ParticleSystem;
class UISlider;
class AudioSource;
class CameraShake;
class CapsuleCollider;
class ConstantForce;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
class SphereCollider;
class UIFloatingText;
class SmoothLookAt;
}  // namespace tw::platform

namespace tw::hud {
class SkillButton;
}

namespace tw::camera {
class ChaseCamera;
}
namespace tw::input {
class UIJoystick;
}

namespace tw::player {

class AnimalSoundsScript;

// The player's animal. Its work is in three sections: the body (kinds, growth stages, looks and
// stat modifiers; player_controller.cpp), locomotion and actions (their own source files).
class PlayerController : public platform::Component, public combat::CombatTarget {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  // One growth stage of a kind: mesh, scale, colliders, camera height, animation speeds, voice.
  struct AgeLevel {
    static void Describe(platform::FieldList<AgeLevel>& fields);
    std::string ageMesh;  // the procedural body the renderer builds for this stage
    float maleScale = 1.0f;
    float femaleScale = 1.0f;
    float walkAnimationSpeed = 2.0f;
    float runAnimationSpeed = 1.5f;
    float runSpeed = 1.0f;
    float cameraOffsetY = 0.6f;
    float swimColliderOffsetY = 0.0f;
    float attackHitBoxOffset = 0.5f;
    glm::vec3 meshPosition{0.0f};
    float colliderLength = 0.5f;
    float colliderRadius = 0.5f;
    float audioPitch = 1.0f;
  };

  // A playable kind: its model, sounds, bones, physics values, abilities and growth stages.
  struct PlayableAnimal {
    static void Describe(platform::FieldList<PlayableAnimal>& fields);
    std::string name;
    platform::Ref<platform::Animation> animationBody;
    platform::Ref<AnimalSoundsScript> animalsSounds;
    platform::Ref<platform::GameObject> middleBodyTransform;
    platform::Ref<platform::GameObject> neckTransform;
    platform::Ref<platform::GameObject> mouthTreatPosition;
    platform::Ref<platform::GameObject> babyHoldPosition;
    platform::Ref<platform::SkinnedMeshRenderer> dogRenderer;
    std::shared_ptr<platform::Material> dogMaterial;
    // Procedural look: the body shape and the base colour each texture (colour index) stands for.
    std::string bodyShape;
    std::vector<platform::Color> colorSwatches;
    float healthModifier = 1.0f;
    float attackModifier = 1.0f;
    bool canWalk = true;
    bool canFly = true;
    bool canSwim = true;
    bool canSwimUnderwater = true;
    bool canJump = true;
    bool isCarnivore = true;
    bool keepGrounded = true;
    bool knockbackPounce = false;
    float rigidbodyMass = 1.0f;
    float rigidbodyDrag = 0.0f;
    float previewScale = 0.02f;
    glm::vec3 previewOffset{0.0f};
    std::vector<AgeLevel> ageLevels;
  };

  static void Describe(platform::FieldList<PlayerController>& fields);
  PlayerController();
  ~PlayerController() override;

  std::string_view TypeName() const override { return "PlayerController"; }
  const platform::MethodTable& Methods() const override;

  // ---- body: kinds and growth stages ----
  std::vector<PlayableAnimal> myPlayableAnimals;
  int curAnimalIndex = 0;
  int curAgeIndex = 0;
  int genderIndex = 0;
  int curColorIndex = 0;
  int curElementIndex = 0;
  float dogSpeed = 1.0f;
  int curLevel = 1;
  std::vector<glm::vec3> genderColorDifference;

  platform::Ref<platform::Animation> animationBody;
  platform::Ref<platform::GameObject> myTransform;
  platform::Ref<platform::Rigidbody> myRigidbody;
  platform::Ref<platform::AudioSource> myAudio;
  platform::Ref<platform::AudioSource> howlGrowlAudio;
  platform::Ref<platform::AudioSource> eatingLoop;
  platform::Ref<platform::CapsuleCollider> bodyCollider;
  platform::Ref<platform::CapsuleCollider> mouthCollider;
  platform::Ref<platform::SphereCollider> swimCollider;
  platform::Ref<platform::SphereCollider> submergedCollider;
  platform::Ref<platform::ConstantForce> extraGravityForce;
  platform::Ref<platform::GameObject> levelUpParticleEffect;
  platform::Ref<platform::GameObject> jumpButton;
  platform::Ref<platform::GameObject> takeFlightButton;
  platform::Ref<platform::GameObject> landButton;
  platform::Ref<camera::ChaseCamera> myCamController;

  // Copied from the kind in use.
  Clip swimSoundClip;
  Clip swimFastSoundClip;
  Clip deathSoundClip;
  std::vector<Clip> attackSoundClips;
  Clip chewSoundClip;
  Clip splashSoundClip;
  std::vector<std::string> idleClipNames;
  std::vector<std::string> attackClipNames;
  std::vector<std::string> hitClipNames;
  std::string pounceClipName;
  std::string snuggleAnimationName;
  std::string wrestleAnimationName;

  // Animation names every kind shares.
  std::string walkClipName = "Walk";
  std::string runClipName = "Run";
  std::string walkBackwardsClipName = "WalkBackwards";
  std::string tailThrashClipName = "TailThrash";
  std::string thrashClipName = "Thrash";

  // Stat modifiers.
  float attackDamageModifier = 1.0f;
  float attackSpeedModifier = 1.0f;
  float runSpeedModifier = 1.0f;
  float critChanceModifier = 1.0f;
  float dodgeChanceModifier = 1.0f;
  int attackDamage = 3;
  bool lifeStealActive = false;
  int lifeStealEffectStrength = 0;

  // The kind in use and its current stage; null when the scene lists none.
  PlayableAnimal* Animal() { return AnimalAt(curAnimalIndex); }
  const PlayableAnimal* Animal() const { return AnimalAt(curAnimalIndex); }
  const AgeLevel* CurrentAge() const;

  void SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
              const std::string& texture);
  void SetMale();
  void SetFemale();
  void SetColor(int newColorIndex, const std::string& texture);
  void SetTinting(const platform::Color& newColor);
  void SetPitch(float newPitch);
  void SetElementIndex(int newElementIndex) { curElementIndex = newElementIndex; }
  void SetStatsForLevel(int level);
  void LeveledUp();
  void ShutOffLevelUpParticles();
  void UpdateStatBoosters(int stat1, int stat2, int stat3, int stat4);
  void SetAttackDamageModifier(float level, float divider);
  void SetAttackSpeed(float level, float divider);
  void SetRunSpeedModifier(float level, float divider);
  void SetCritChance(float level, float divider);
  void SetLifeSteal(bool active, int strength);
  void CalculateAttackDamage();
  float GetHealthMod() const;
  // Selection preview.
  platform::GameObject* GetAnimalObject(int kind);
  std::string GetAnimalMesh(int kind) const;
  std::shared_ptr<platform::Material> GetAnimalMaterial(int kind) const;
  float GetAnimalSize(int kind) const;
  glm::vec3 GetAnimalOffset(int kind) const;
  std::string GetAnimalName(int kind) const;
  void SetNormalMat();
  void SetHeatMat(const std::shared_ptr<platform::Material>& heatMaterial);

  // ---- locomotion ----
  platform::Ref<input::UIJoystick> fullJoystick;
  float forceAmount = 0.0f;
  float rotateAmount = 0.0f;
  float joystickCurX = 0.0f;
  float joystickPrevX = 0.0f;
  float forceMultiplier = 1.0f;  // thrust of the current stage and level
  float turnSpeedModifier = 1.0f;
  platform::Ref<platform::UISlider> turnSpeedSlider;
  bool isGrounded = true;
  std::string curGroundTag = "Ground";
  int groundLayers = -1;  // layer mask the ground probes test
  platform::Ref<platform::GameObject> rayPosition;
  platform::Ray ray;
  platform::RaycastHit hit;
  float rayLength = 1.0f;
  platform::Ref<platform::GameObject> modelHolder;
  platform::Ref<platform::GameObject> dinoHolder;
  bool isSwimming = false;
  bool isInWater = false;
  bool isSubmergedInWater = false;
  float curWaterHeight = 0.0f;
  bool isFlopping = false;
  bool isRunning = false;
  bool isWalking = false;
  bool isAlive = true;
  bool canMove = true;
  bool canAct = true;
  bool canJump = true;
  bool canGetGrounded = false;
  bool isFlyingUp = false;
  bool isFlyingDown = false;
  bool cameraIsLocked = true;
  bool isPOV = false;
  bool isTouchRotating = false;
  bool isHuntingMode = false;
  bool isDualJoysticks = false;
  platform::Ref<platform::AudioSource> wooshSoundSource;
  platform::Ref<platform::GameObject> runWaterParticles;
  platform::Ref<platform::GameObject> sandCloudKickupParticle;
  platform::Ref<platform::ParticleSystem> startFastSwimParticle;
  platform::Ref<platform::ParticleSystem> splashParticles;
  platform::Ref<platform::GameObject> flyUpButton;
  platform::Ref<platform::GameObject> flyDownButton;
  platform::Ref<platform::Camera> playerCamera;
  platform::Ref<platform::GameObject> camTransform;
  std::string swimClipName = "Swim";
  std::string fastSwimClipName = "FastSwim";
  std::vector<std::string> flopAnimationName;
  std::string jumpingLoopClipName = "JumpingLoop";
  std::string battleIdleClipName = "BattleIdle";
  std::string deathClipName = "Death";

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void AfterAnimation() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  void Run();
  void StopRunning();
  void CalculateRunSpeed();
  void StartFlyUp() { isFlyingUp = true; }
  void StopFlyUp() { isFlyingUp = false; }
  void StartFlyDown() { isFlyingDown = true; }
  void StopFlyDown() { isFlyingDown = false; }
  void HideGroundButton();
  void CanGroundAgain() { canGetGrounded = true; }
  void CanJumpAgain() { canJump = true; }
  void UpdateTurnSpeed();
  void AllowMove() { canMove = true; }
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
  void SetDualJoysticks(bool value) { isDualJoysticks = value; }
  void SetIsTouchRotating(bool value) { isTouchRotating = value; }
  void PlayIdle();
  void StrandedFlop();
  void EndFlop();
  void KickUpSand();
  void TurnOffSandCloud();
  void FallDeath();
  static void AddLocomotionMethods(platform::MethodTable& table);
  static void DescribeLocomotion(platform::FieldList<PlayerController>& fields);

  // ---- actions (player_actions.cpp): bites, pounces, lock-on, carrying, eating, abilities ----
  bool forceCrit = false;
  bool carryingPrey = false;
  bool isStealthed = false;
  bool isEating = false;
  bool isDragging = false;
  bool lockedOnEnemy = false;
  bool canAttack = true;
  bool canAttack2 = true;
  bool canPee = true;
  bool canGoStealth = true;
  float eatCompletionAmount = 0.0f;
  platform::Ref<platform::GameObject> curObjectToEat;
  platform::Ref<platform::GameObject> curTarget;
  platform::Ref<platform::GameObject> curPrey;
  platform::Ref<platform::GameObject> tempPounceObject;
  platform::Ref<platform::SphereCollider> swipeCollider;
  platform::Ref<platform::SphereCollider> peeCollider;
  platform::Ref<platform::SphereCollider> eatCollider;
  platform::Ref<platform::GameObject> eatButton;
  platform::Ref<platform::UISlider> eatSlider;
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
  std::string swallowClipName = "Swallow";
  std::string eatFromFloorClipName = "EatFromFloor";
  std::string sleepClipName = "Sleep";
  std::string skill1ClipName = "Skill1";
  std::string pawAnimationName = "Paw";
  // Being hurt: wild animals' bites, projectiles and hazards.
  std::vector<std::string> hurtAnimationNames;
  std::string dodgeAnimationName;
  platform::Ref<platform::Animation> myAnimation;
  platform::Ref<platform::UIFloatingText> floatingText;
  platform::Ref<platform::CameraShake> cameraShake;

  void Attack();
  void Attack2();
  void BiteEnemy(platform::GameObject& target);
  void CarryBaby(platform::GameObject& pup);
  void EatFish(platform::GameObject& fish);
  void PounceFinished(float completion);
  void LockOnToEnemy(platform::GameObject& enemy);
  void UnlockFromEnemy(platform::GameObject* killedEnemy, bool force);
  void ManualUnlockFromEnemy() { UnlockFromEnemy(nullptr, true); }
  void GrabPrey(platform::GameObject& prey, bool needDrag, int sizeLevel);
  void ReleasePrey();
  bool CheckForCarryingPrey() const;
  bool GetIsCarnivore() const;
  void HurtPlayer(int dmgAmount, bool isDodgeable);
  // A wild animal's bite, a shot or a hazard: hurts through HurtPlayer while alive.
  bool TakeHit(const combat::Hit& hit) override;
  void ShowEatAction(platform::GameObject& food);
  void HideEatAction(platform::GameObject& food);
  void StartEating();
  void StopEating();
  void CancelEating();
  void EatingComplete();
  void StepEating();  // the eat meter's physics step; runs for a dead player too
  void Pee();
  void ToggleStealthMode();
  void Ability1();
  void Ability2();
  void Ability3();
  void Enrage();
  void EndRage();
  void SetAbilityLevels(int level1, int level2, int level3, int level4);
  void Sleep();
  void WakeUp();
  void CleanMate() { Attack(); }
  void PawMate(platform::GameObject* mate, int mateStage);
  void SnuggleMate(platform::GameObject* mate, int mateStage);
  void WrestleMate(platform::GameObject* mate, int mateStage);
  void StunEnemy(platform::GameObject& enemy);
  void NovaBlastHit(platform::GameObject& enemy);
  // Delayed calls by name.
  void DisableMouthCollider();
  void DisableSwipeCollider();
  void CanAttack() { canAttack = true; }
  void CanAttack2();
  void CanPeeAgain();
  void CanStealthAgain() { canGoStealth = true; }
  void ToggleEatCollider();
  void EnableEatCollider();
  void DisablePounceParticles();
  void PlaySleepAnimation();
  void FinishedWrestling();
  static void AddActionMethods(platform::MethodTable& table);
  static void DescribeActions(platform::FieldList<PlayerController>& fields);

 private:
  // Actions.
  void LifeSteal(int damage);
  void EatCrop(platform::GameObject& crop);
  void EatEgg(platform::GameObject& egg);
  void ChooseFromList(const std::vector<std::string>& names, float fade);
  // A stat setter called during rage moves the base the rage returns to, keeping rage on top.
  void RebaseRage(float& modifier, float& nonRage, float factor);
  float rageAtkFactor_ = 1.0f;
  float rageAtkSpeedFactor_ = 1.0f;
  float rageRunFactor_ = 1.0f;
  // Locomotion.
  void ProbeGround();
  void ChooseAnimation();
  void Heading(float degrees);
  // The height the lock-on follows its prey to this step: never down into the floor.
  float LockOnHeight(const glm::vec3& at, float preyHeight) const;
  void TweenFieldOfView(float to, float seconds);
  void PlayWoosh(const Clip& clip);
  void PlaySplash();
  void SetCameraStyle(bool locked);
  uint64_t fovTween_ = 0;  // the running field-of-view tween
  FloorGuard floorGuard_;
  PlayableAnimal* AnimalAt(int index);
  const PlayableAnimal* AnimalAt(int index) const;
  void ApplyGenderLook(bool female);
  void SetRendererVisible(PlayableAnimal& kind, bool visible);
  void PutCameraInMouth(const PlayableAnimal& kind);
  void SetCameraHeight(float height);
};

}  // namespace tw::player
