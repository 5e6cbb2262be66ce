/*
 * Swims one fish along a list of waypoints by pushing its rigidbody. Awake records the home
 * position and makes sure there is a body, Start picks the first waypoint, and FixedUpdate then
 * turns the fish to its waypoint and pushes it, moving to the next one when close. Disabling the
 * fish cancels its timed calls, and enabling it again restarts the track, which is how a reused
 * school swims its route from the beginning.
 */
#include "wildlife/fish_script.h"

#include "platform/animation/animation.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"

namespace tw::wildlife {

namespace {
constexpr float kWaypointReach = 6.0f;
constexpr float kJumpSpeed = 5.0f;
constexpr float kTiltDegrees = 5.0f;
}  // namespace

void FishScript::Describe(platform::FieldList<FishScript>& f) {
  f.Add("myAnimation", &FishScript::myAnimation);
  f.Add("moveSpeed", &FishScript::moveSpeed);
  f.Add("normalSpeed", &FishScript::normalSpeed);
  f.Add("minTiltTime", &FishScript::minTiltTime).Min(0);
  f.Add("maxTiltTime", &FishScript::maxTiltTime).Min(0);
  f.Add("fullTrack", &FishScript::fullTrack);
  f.Add("dragFactor", &FishScript::dragFactor);
}

const platform::MethodTable& FishScript::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("TiltFish", &FishScript::TiltFish);
    t.Add("DestroySelf", &FishScript::DestroySelf);
  });
  return table;
}

void FishScript::Awake() {
  initPosition = transform.LocalPosition();
  // A body already on the object keeps its own gravity and drag; dragFactor goes only to one added
  // here.
  if (!gameObject.GetComponent<platform::Rigidbody>()) {
    auto& body = gameObject.AddComponent<platform::Rigidbody>();
    body.useGravity = false;
    body.drag = dragFactor;
  }
}

void FishScript::Start() {
  myTransform = &transform;
  myRigidbody = gameObject.GetComponent<platform::Rigidbody>();
  started_ = true;
  // A waypoint set through SetNewWaypoint before Start is kept, and GetTrack would overwrite it.
  if (myTrack_Waypoint) return;
  GetTrack();
}

void FishScript::GetTrack() {
  curWaypointIndex = 0;
  totalRaceWaypoints = static_cast<int>(fullTrack.size());
  myTrack_Waypoint = fullTrack.empty() ? nullptr : fullTrack.front();
}

void FishScript::OnEnable() {
  // The first enable comes before Start, which picks the track itself.
  if (!started_) return;
  swimSpeed = Speed::normal;
  transform.SetEulerAngles(glm::vec3(0.0f));
  GetTrack();
}

void FishScript::OnDisable() { CancelAllInvokes(); }

void FishScript::CancelAllInvokes() {
  swimSpeed = Speed::still;
  CancelInvoke();
}

void FishScript::FixedUpdate() {
  platform::GameObject* waypoint = myTrack_Waypoint.Get();
  if (!waypoint) return;
  const glm::vec3 target = waypoint->transform.Position();
  if (glm::distance(transform.Position(), target) < kWaypointReach) {
    // With three waypoints the index goes 0, 1, 2 and stays at 2. At the last one no more force is
    // added, so drag slows the fish.
    if (curWaypointIndex < totalRaceWaypoints - 1) {
      ++curWaypointIndex;
      myTrack_Waypoint = fullTrack[static_cast<size_t>(curWaypointIndex)];
    }
    return;
  }
  transform.LookAt(target);
  if (platform::Rigidbody* body = myRigidbody.Get()) body->AddForce(transform.Forward() * normalSpeed);
}

void FishScript::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject.CompareTag("JumpCollider")) Jump();
}

void FishScript::Jump() {
  if (platform::Rigidbody* body = myRigidbody.Get())
    body->AddForce(glm::vec3(0.0f, kJumpSpeed, 0.0f), platform::ForceMode::VelocityChange);
}

void FishScript::TiltFish() {
  const float sign = scene.random.Range(0, 1) == 0 ? -1.0f : 1.0f;
  platform::TweenSystem::Of(scene).RotateBy(gameObject, glm::vec3(0.0f, sign * kTiltDegrees, 0.0f), 1.0f);
  // Books its own next run, so the chain goes on until Eaten or CancelAllInvokes cancels it.
  Invoke("TiltFish", scene.random.Range(minTiltTime, maxTiltTime));
}

void FishScript::Eaten() {
  // The tilt chain stops first, so no new tween starts in the half second before DestroySelf
  // cancels the running ones.
  CancelInvoke("TiltFish");
  Invoke("DestroySelf", 0.5f);
}

void FishScript::DestroySelf() { platform::TweenSystem::Of(scene).CancelAll(gameObject); }

void FishScript::Push() {
  platform::Rigidbody* body = myRigidbody.Get();
  if (body && !body->isKinematic) body->AddForce(transform.Forward() * moveSpeed);
}

void FishScript::SetMoveSpeed() {
  moveSpeed = normalSpeed;
  Push();
}

void FishScript::StopMoving() {
  moveSpeed = 0.0f;
  Push();
}

void FishScript::ResetMoveSpeed() { Push(); }

void FishScript::ResetState() { transform.SetLocalPosition(initPosition); }

}  // namespace tw::wildlife
