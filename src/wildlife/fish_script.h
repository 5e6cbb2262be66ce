/*
 * Declares a fish whose route state is a waypoint list, an index into it and the waypoint now
 * aimed at. GetTrack sets these three together from fullTrack, and the physics step advances them.
 */
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "wildlife/enemy_idle_behavior.h"

namespace tw::platform {
template <class T>
class FieldList;
class Rigidbody;
class Animation;
}  // namespace tw::platform

namespace tw::wildlife {

// One small fish of a school, swimming its school's track waypoint by waypoint.
class FishScript : public platform::Component {
 public:
  using Speed = EnemyIdleBehavior::Speed;

  static void Describe(platform::FieldList<FishScript>& fields);
  std::string_view TypeName() const override { return "FishScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Transform* myTransform = nullptr;
  platform::Ref<platform::Rigidbody> myRigidbody;
  // Local to the school, so a school placed anywhere brings its fish home.
  glm::vec3 initPosition{0.0f};
  platform::Ref<platform::Animation> myAnimation;
  // Force factor for a single Push; steady swimming in FixedUpdate uses normalSpeed instead.
  float moveSpeed = 0.04f;
  Speed swimSpeed = Speed::normal;
  float normalSpeed = 1.0f;
  // Shortest and longest wait in seconds between two tilts.
  float minTiltTime = 2.0f;
  float maxTiltTime = 7.0f;
  std::vector<platform::Ref<platform::GameObject>> fullTrack;
  platform::Ref<platform::GameObject> myTrack_Waypoint;  // NOLINT(readability-identifier-naming)
  int curWaypointIndex = 0;
  int totalRaceWaypoints = 0;
  float dragFactor = 0.8f;

  void GetTrack();
  // Changes the target but not curWaypointIndex, so on reaching it the fish goes on to the entry
  // after the current index.
  void SetNewWaypoint(platform::GameObject* newWaypoint) { myTrack_Waypoint = newWaypoint; }
  void Jump();
  void TiltFish();
  void Eaten();
  void DestroySelf();
  void SetMoveSpeed();
  void StopMoving();
  void ResetMoveSpeed();
  void ResetState();
  void CancelAllInvokes();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void Push();
  // Lets OnEnable tell a later enable from the first one, which happens before Start has run.
  bool started_ = false;
};

}  // namespace tw::wildlife
