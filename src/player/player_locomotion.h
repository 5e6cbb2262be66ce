#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/ray.h"
#include "player/floor_guard.h"
#include "player/player_part.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
class Camera;
class Collider;
class ParticleSystem;
class UISlider;
}  // namespace tw::platform

namespace tw::input {
class UIJoystick;
}

namespace tw::player {

// How the player moves: the stick to thrust and steering, the ground probe, sprinting, water,
// the stranded flop, falls, pauses, death and respawn, sleep, the family's wrestles and the
// camera styles; and whether the animal is alive and may move and act at all.
class PlayerLocomotion : public PlayerPart {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  static void Describe(platform::FieldList<PlayerLocomotion>& fields);
  std::string_view TypeName() const override { return "PlayerLocomotion"; }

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
  std::string sleepClipName = "Sleep";
  std::string pawAnimationName = "Paw";

  // The face's frame hooks, in its order.
  void StartUp();
  void StepFrame();
  void StepPhysics();  // the stick's thrust and the swim buttons, while alive
  void GuardFloor();   // last in the physics step
  void BendIntoTurns();
  void TriggerEntered(platform::Collider& other);
  void TriggerLeft(platform::Collider& other);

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
  void TweenFieldOfView(float to, float seconds);
  void SetDualJoysticks(bool value) { isDualJoysticks = value; }
  void SetIsTouchRotating(bool value) { isTouchRotating = value; }
  void PlayIdle();
  void StrandedFlop();
  void EndFlop();
  void KickUpSand();
  void TurnOffSandCloud();
  void FallDeath();
  // Sleep and the family's touches.
  void Sleep();
  void PlaySleepAnimation();
  void WakeUp();
  void PawMate(platform::GameObject* mate, int mateStage);
  void SnuggleMate(platform::GameObject* mate, int mateStage);
  void WrestleMate(platform::GameObject* mate, int mateStage);
  void FinishedWrestling();

 private:
  void ProbeGround();
  void ChooseAnimation();
  void Heading(float degrees);
  // The height the lock-on follows its prey to this step: never down into the floor.
  float LockOnHeight(const glm::vec3& at, float preyHeight) const;
  void PlayWoosh(const Clip& clip);
  void PlaySplash();
  void SetCameraStyle(bool locked);
  uint64_t fovTween_ = 0;  // the running field-of-view tween
  FloorGuard floorGuard_;
};

}  // namespace tw::player
