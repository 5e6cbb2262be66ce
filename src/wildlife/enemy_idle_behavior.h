/*
 * Holds the roaming state of an undisturbed animal. Two values steer it: moveSpeed, the present
 * forward pace, and newYRotation, the present turn. Timed methods rewrite both and FixedUpdate
 * applies them, while the flags for ground, water and flight decide which clip goes with the
 * movement.
 */
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Rigidbody;
class AudioSource;
class Animation;
}  // namespace tw::platform

namespace tw::wildlife {

class EnemyBehaviorController;

// An undisturbed wild animal: roams straight ahead at changing speeds, turns now and then,
// floats, hops into the air and makes idle sounds.
class EnemyIdleBehavior : public platform::Component {
 public:
  // A mode and not a pace: normal and fast both head for normalSpeed, slow for a fraction of it.
  enum class Speed { still = 0, slow = 1, normal = 2, fast = 3 };

  static void Describe(platform::FieldList<EnemyIdleBehavior>& fields);
  std::string_view TypeName() const override { return "EnemyIdleBehavior"; }
  const platform::MethodTable& Methods() const override;

  platform::Transform* myTransform = nullptr;
  platform::Ref<platform::Rigidbody> myRigidbody;
  platform::Ref<platform::AudioSource> myAudio;
  glm::vec3 initPosition{0.0f};
  platform::Ref<platform::Animation> myAnimation;
  // The pace right now, not a setting. ChangeSpeed eases it towards a target derived from
  // normalSpeed.
  float moveSpeed = 0.04f;
  platform::Ref<platform::GameObject> bodyTurnBone;
  // Weight of the bend on each axis. At the default of zero the bone stays in its rest pose.
  glm::vec3 boneVectorsEffected{0.0f};
  glm::vec3 bodyTurnBoneInitAngles{0.0f};
  std::vector<std::string> idleSounds;
  Speed swimSpeed = Speed::normal;
  float normalSpeed = 1.0f;
  // This range spaces both the speed changes and the turns, so altering it affects the two
  // together.
  float minTiltTime = 2.0f;
  float maxTiltTime = 7.0f;
  std::vector<std::string> idleAnimationNames;
  std::string walkAnimationName;
  std::string runAnimationName;
  // When false, no turn is booked by Start or OnEnable, and FixedUpdate applies no yaw.
  bool doRotation = true;
  bool canFloat = false;
  std::string floatAnimationName;
  bool isFloating = false;
  bool canSwim = false;
  std::string swimAnimationName;
  bool canFly = false;
  std::string flyAnimationName;
  bool isGrounded = true;
  // Signed turn rate in hundreds of degrees per second while tweenRotation is set; the sign gives
  // the side.
  float newYRotation = 0.0f;
  bool tweenRotation = false;
  bool alwayRun = false;
  // Both chances are limits on the same random draw, so walkingChance includes runningChance. It
  // must be the larger of the two for walking to occur.
  float runningChance = 0.2f;
  float walkingChance = 0.6f;
  float headTurnDegrees = 0.0f;
  bool isInWater = false;

  void ChangeSpeed();
  void TiltFish();
  void StopTilting();
  void CancelAllInvokes();
  void StopMoving();
  void TakeFlight();
  void AttemptLanding();
  // Called by the speed tween as it progresses, so a value set by hand is overwritten while one
  // runs.
  void SetMoveSpeed(float newVal) { moveSpeed = newVal; }
  void SetGrounded(bool isTrue);
  void ResetState();
  void FlipFishTilt();
  void TurnAround() {}
  void DestroySelf();
  static float GetClampedRotation(float newRot);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void AfterAnimation() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void ScheduleTilt();
  void TweenSpeedTo(float target);
  // The fly, swim or land clip for a moving mode.
  const std::string& MovingClip(const std::string& landClip) const;
  void CrossFade(const std::string& clip, float fade);
  EnemyBehaviorController* Controller() const;
  void BendTurnBone();
};

constexpr auto EnumNames(EnemyIdleBehavior::Speed) {
  using S = EnemyIdleBehavior::Speed;
  return std::array{std::pair{"still", S::still}, std::pair{"slow", S::slow}, std::pair{"normal", S::normal},
                    std::pair{"fast", S::fast}};
}

}  // namespace tw::wildlife
