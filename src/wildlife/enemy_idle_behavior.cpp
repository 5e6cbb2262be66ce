/*
 * Lets an animal wander by moving it forward at moveSpeed on every fixed step and turning it now
 * and then. Two timers that re-arm themselves drive this: ChangeSpeed rolls a pace, fades to the
 * matching clip and tweens moveSpeed, while TiltFish picks a turn rate that FixedUpdate applies to
 * the body and AfterAnimation to one bone. Start sets both going, OnDisable cancels them and a
 * later OnEnable starts them again. Ground, flight and water flags decide which clip goes with a
 * pace.
 */
#include "wildlife/enemy_idle_behavior.h"

#include <glm/gtc/quaternion.hpp>

#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/pools.h"

namespace tw::wildlife {

void EnemyIdleBehavior::Describe(platform::FieldList<EnemyIdleBehavior>& f) {
  f.Add("bodyTurnBone", &EnemyIdleBehavior::bodyTurnBone);
  f.Add("boneVectorsEffected", &EnemyIdleBehavior::boneVectorsEffected);
  f.Add("idleSounds", &EnemyIdleBehavior::idleSounds);
  f.Add("normalSpeed", &EnemyIdleBehavior::normalSpeed).Min(0);
  f.Add("minTiltTime", &EnemyIdleBehavior::minTiltTime).Min(0);
  f.Add("maxTiltTime", &EnemyIdleBehavior::maxTiltTime).Min(0);
  f.Add("idleAnimationNames", &EnemyIdleBehavior::idleAnimationNames);
  f.Add("walkAnimationName", &EnemyIdleBehavior::walkAnimationName);
  f.Add("runAnimationName", &EnemyIdleBehavior::runAnimationName);
  f.Add("doRotation", &EnemyIdleBehavior::doRotation);
  f.Add("canFloat", &EnemyIdleBehavior::canFloat);
  f.Add("floatAnimationName", &EnemyIdleBehavior::floatAnimationName);
  f.Add("canSwim", &EnemyIdleBehavior::canSwim);
  f.Add("swimAnimationName", &EnemyIdleBehavior::swimAnimationName);
  f.Add("canFly", &EnemyIdleBehavior::canFly);
  f.Add("flyAnimationName", &EnemyIdleBehavior::flyAnimationName);
  f.Add("alwayRun", &EnemyIdleBehavior::alwayRun);
  f.Add("runningChance", &EnemyIdleBehavior::runningChance).Range(0, 1);
  f.Add("walkingChance", &EnemyIdleBehavior::walkingChance).Range(0, 1);
}

// The table is built on the first call and shared by all instances. Its strings are the names used
// by the Invoke and CancelInvoke calls, so a renamed entry has to change there too.
const platform::MethodTable& EnemyIdleBehavior::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("ChangeSpeed", &EnemyIdleBehavior::ChangeSpeed);
    t.Add("TiltFish", &EnemyIdleBehavior::TiltFish);
    t.Add("StopTilting", &EnemyIdleBehavior::StopTilting);
    t.Add("StopMoving", &EnemyIdleBehavior::StopMoving);
    t.Add("TakeFlight", &EnemyIdleBehavior::TakeFlight);
    t.Add("AttemptLanding", &EnemyIdleBehavior::AttemptLanding);
    t.Add("ResetState", &EnemyIdleBehavior::ResetState);
    t.Add("FlipFishTilt", &EnemyIdleBehavior::FlipFishTilt);
    t.Add("TurnAround", &EnemyIdleBehavior::TurnAround);
    t.Add("DestroySelf", &EnemyIdleBehavior::DestroySelf);
  });
  return table;
}

EnemyBehaviorController* EnemyIdleBehavior::Controller() const {
  return gameObject.GetComponent<EnemyBehaviorController>();
}

// Does nothing without an Animation or with an empty clip name, so callers can pass optional clip
// names unchecked.
void EnemyIdleBehavior::CrossFade(const std::string& clip, float fade) {
  if (platform::Animation* a = myAnimation.Get(); a && !clip.empty()) a->CrossFade(clip, fade);
}

void EnemyIdleBehavior::ScheduleTilt() { Invoke("TiltFish", scene.random.Range(minTiltTime, maxTiltTime)); }

void EnemyIdleBehavior::Start() {
  myTransform = &transform;
  myRigidbody = gameObject.GetComponent<platform::Rigidbody>();
  myAudio = gameObject.GetComponent<platform::AudioSource>();
  if (!myAnimation) myAnimation = gameObject.GetComponent<platform::Animation>();
  if (doRotation) ScheduleTilt();
  // Comes after the lookups because it may stop the animal or make it take off, and both need
  // myRigidbody. It also arms its own next run, so this one call starts the whole loop.
  ChangeSpeed();
  if (canFly) {
    if (EnemyBehaviorController* c = Controller()) c->SetCanFly(true);
  }
  // Keeps the rest pose that BendTurnBone measures each bend from.
  if (platform::GameObject* bone = bodyTurnBone.Get())
    bodyTurnBoneInitAngles = bone->transform.LocalEulerAngles();
}

void EnemyIdleBehavior::OnEnable() {
  // The first enabling comes before Start, which does the same work.
  if (!HasStarted()) return;
  if (doRotation) {
    transform.SetEulerAngles(glm::vec3(0.0f));
    // TiltFish re-arms itself, so a run still pending here would start a second chain beside the
    // new one. ChangeSpeed gets the same treatment below.
    CancelInvoke("TiltFish");
    ScheduleTilt();
  }
  CancelInvoke("ChangeSpeed");
  ChangeSpeed();
  if (platform::AudioSource* a = myAudio.Get(); a && a->clip) a->Play();
}

// Drops the tweens and both timer loops, so nothing goes on changing a disabled animal. moveSpeed
// keeps its last value, and the next ChangeSpeed tweens on from there.
void EnemyIdleBehavior::OnDisable() {
  swimSpeed = Speed::still;
  if (!scene.IsTearingDown()) platform::TweenSystem::Of(scene).CancelAll(gameObject);
  CancelInvoke();
}

// Being airborne wins over being in water, and water over land. The result refers to a field or to
// landClip itself, so landClip must outlive its use; callers pass fields, not temporaries.
const std::string& EnemyIdleBehavior::MovingClip(const std::string& landClip) const {
  if (canFly && !isGrounded) return flyAnimationName;
  if (canSwim && isInWater) return swimAnimationName;
  return landClip;
}

void EnemyIdleBehavior::TweenSpeedTo(float target) {
  auto& tweens = platform::TweenSystem::Of(scene);
  // Ends the tween of an earlier pace change first; otherwise two of them would write moveSpeed in
  // turn.
  tweens.CancelValues(gameObject);
  tweens.Value(gameObject, moveSpeed, target, 1.0f, *this, [](platform::Component& self, float v) {
    static_cast<EnemyIdleBehavior&>(self).SetMoveSpeed(v);
  });
}

// Picks a new pace and arms its own next run. On an inactive object the pace is left alone, but
// the timer is still armed, so the loop does not die.
void EnemyIdleBehavior::ChangeSpeed() {
  platform::Random& rnd = scene.random;
  if (gameObject.ActiveInHierarchy()) {
    float r = rnd.Value();
    Speed mode = swimSpeed;
    // Both chances are thresholds on one roll, not separate odds. With runningChance 0.2 and
    // walkingChance 0.7, a roll of 0.1 runs, 0.5 walks and 0.8 rests. An airborne flyer that rolls
    // 0.8 keeps its previous pace instead of stopping.
    if (r < runningChance || alwayRun) {
      mode = Speed::normal;
    } else if (r <= walkingChance) {
      mode = Speed::slow;
    } else if (!canFly || isGrounded) {
      mode = Speed::still;
    }
    swimSpeed = mode;
    switch (mode) {
      case Speed::normal:
      case Speed::fast:
        CrossFade(MovingClip(runAnimationName), 0.5f);
        TweenSpeedTo(normalSpeed);
        break;
      case Speed::slow:
        CrossFade(MovingClip(walkAnimationName), 0.5f);
        // A walk is a quarter to a third of the normal speed: with normalSpeed 3 it lies between
        // 0.75 and 1.
        TweenSpeedTo(rnd.Range(normalSpeed * 0.25f, normalSpeed / 3.0f));
        break;
      case Speed::still:
        StopMoving();
        // A flyer gets here in the air when its previous pace was already still, for instance
        // after being disabled; it hovers with its flying clip rather than a ground idle.
        if (canFly && !isGrounded) {
          CrossFade(flyAnimationName, 0.5f);
        } else if (!idleAnimationNames.empty()) {
          // The integer Range includes both ends, hence size() - 1. The test for an empty list has
          // to come first, or the upper bound would be -1.
          CrossFade(idleAnimationNames[static_cast<size_t>(
                        rnd.Range(0, static_cast<int>(idleAnimationNames.size()) - 1))],
                    0.5f);
        }
        break;
    }
  }
  if (canFloat && isFloating) {
    CrossFade(floatAnimationName, 0.5f);
    moveSpeed /= 20.0f;
  }
  // On about one run in five a flyer changes between ground and air: it takes off when grounded
  // and pushes downwards when airborne.
  if (canFly && rnd.Value() < 0.2f) {
    if (isGrounded) {
      TakeFlight();
    } else {
      AttemptLanding();
    }
  }
  Invoke("ChangeSpeed", rnd.Range(minTiltTime, maxTiltTime));
  if (!idleSounds.empty() && rnd.Value() < 0.5f) {
    const std::string& name =
        idleSounds[static_cast<size_t>(rnd.Range(0, static_cast<int>(idleSounds.size()) - 1))];
    platform::AudioSource* audio = myAudio.Get();
    if (auto clip = platform::AudioSystem::Of(scene).FindClip(name); audio && clip) audio->PlayOneShot(clip);
  }
}

// Ends both loops until the component is enabled again. moveSpeed is not touched, so FixedUpdate
// goes on carrying the animal forward at its current speed.
void EnemyIdleBehavior::CancelAllInvokes() {
  swimSpeed = Speed::still;
  CancelInvoke();
}

void EnemyIdleBehavior::StopMoving() {
  swimSpeed = Speed::still;
  moveSpeed = 0.0f;
  platform::Rigidbody* rb = myRigidbody.Get();
  // The vertical speed is kept so that an animal in mid-air goes on falling. A kinematic body is
  // left alone.
  if (rb && !rb->isKinematic) rb->velocity = glm::vec3(0.0f, rb->velocity.y, 0.0f);
}

void EnemyIdleBehavior::TakeFlight() {
  if (platform::Rigidbody* rb = myRigidbody.Get())
    rb->AddForce(glm::vec3(0, 10, 0), platform::ForceMode::VelocityChange);
  CrossFade(flyAnimationName, 0.1f);
  isFloating = false;
  // From here on MovingClip chooses the flying clip, until SetGrounded reports ground again.
  isGrounded = false;
}

// Gives only a downward push. isGrounded stays false until SetGrounded(true) is called, so the
// animal counts as flying all the way down.
void EnemyIdleBehavior::AttemptLanding() {
  if (isFloating) return;
  if (platform::Rigidbody* rb = myRigidbody.Get())
    rb->AddForce(glm::vec3(0, -8, 0), platform::ForceMode::VelocityChange);
}

void EnemyIdleBehavior::SetGrounded(bool isTrue) {
  isFloating = false;
  isGrounded = isTrue;
  if (canFly) {
    // Only flyers have their gravity switched: off in the air so that they hold their height, on
    // again on the ground. Other animals keep the setting of their body.
    if (platform::Rigidbody* rb = myRigidbody.Get()) rb->useGravity = isTrue;
  }
}

// Moves the animal only; its pace, turn and timers go on as they were. Pools::ResetDinosaurs uses
// it to send animals home.
void EnemyIdleBehavior::ResetState() { transform.SetPosition(initPosition); }

void EnemyIdleBehavior::FlipFishTilt() {
  newYRotation = transform.EulerAngles().y + 180.0f;
  tweenRotation = true;
}

// The animal goes back to its pool rather than being destroyed. Without a SimManager only its
// tweens are cancelled and it stays where it is.
void EnemyIdleBehavior::DestroySelf() {
  platform::TweenSystem::Of(scene).CancelAll(gameObject);
  if (core::SimManager* sim = core::SimManager::instance) sim->pools.ReturnDinosaur(&gameObject);
}

// Wraps by a single turn: 270 becomes -90 and -200 becomes 160, while 180 and -180 stay as they
// are. Input beyond 540 either way would still be out of range.
float EnemyIdleBehavior::GetClampedRotation(float newRot) {
  if (newRot < -180.0f) return newRot + 360.0f;
  if (newRot > 180.0f) return newRot - 360.0f;
  return newRot;
}

// Starts a turn unless the animal is still, then arms both the end of the turn and the next one.
// With minTiltTime 3 and maxTiltTime 6, a turn lasts 1 to 2 seconds and the next comes after 3 to
// 6. A maxTiltTime over three times the minimum could let the next turn begin before the stop of
// this one.
void EnemyIdleBehavior::TiltFish() {
  platform::Random& rnd = scene.random;
  if (swimSpeed != Speed::still) {
    if (swimSpeed == Speed::normal) {
      newYRotation = rnd.Range(0.3f, 1.0f);
    } else {
      newYRotation = rnd.Range(0.3f, 1.5f);
    }
    // The integer Range gives 0 or 1, so left and right are equally likely.
    if (rnd.Range(0, 1) == 0) newYRotation = -newYRotation;
    tweenRotation = true;
  }
  Invoke("StopTilting", rnd.Range(minTiltTime / 3.0f, maxTiltTime / 3.0f));
  Invoke("TiltFish", rnd.Range(minTiltTime, maxTiltTime));
}

void EnemyIdleBehavior::StopTilting() {
  newYRotation = 0.0f;
  tweenRotation = false;
}

void EnemyIdleBehavior::FixedUpdate() {
  const float dt = scene.time.fixedDeltaTime;
  transform.Translate(glm::vec3(0.0f, 0.0f, moveSpeed * dt));
  // newYRotation is a turn rate in hundreds of degrees per second: 0.5 turns 50 degrees a second,
  // or 1 degree in a step of 0.02 seconds.
  if (tweenRotation && doRotation) transform.Rotate(glm::vec3(0.0f, newYRotation * 100.0f * dt, 0.0f));
}

void EnemyIdleBehavior::BendTurnBone() {
  platform::GameObject* bone = bodyTurnBone.Get();
  if (!bone) return;
  // Sets the angle from the stored rest pose instead of adding to the current one, so repeated
  // calls do not pile up. With headTurnDegrees 30, newYRotation 0.5 and an effect vector of (0, 1,
  // 0) the bone turns 15 degrees about y.
  bone->transform.SetLocalEulerAngles(bodyTurnBoneInitAngles +
                                      headTurnDegrees * newYRotation * boneVectorsEffected);
}

void EnemyIdleBehavior::AfterAnimation() {
  if (!bodyTurnBone) return;
  if (tweenRotation) {
    // Grows by 2 per call, so a bend starting from zero reaches its limit of 30 after 15 calls
    // instead of snapping there.
    headTurnDegrees = platform::math::Clamp(headTurnDegrees + 2.0f, 0.0f, 30.0f);
    BendTurnBone();
  } else if (headTurnDegrees < -1.0f || headTurnDegrees > 1.0f) {
    headTurnDegrees *= 0.9f;
    BendTurnBone();
  }
}

void EnemyIdleBehavior::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject.CompareTag("Water")) return;
  isInWater = true;
  if (EnemyBehaviorController* c = Controller()) c->SetWaterState(true);
  // The water flags above are set even while this behaviour is disabled; only the clip is held
  // back, so that it does not cut into another behaviour's animation.
  if (canSwim && IsActiveAndEnabled()) CrossFade(swimAnimationName, platform::Animation::kDefaultFade);
}

void EnemyIdleBehavior::OnTriggerExit(platform::Collider& other) {
  if (!other.gameObject.CompareTag("Water") || !canSwim || !IsActiveAndEnabled()) return;
  isInWater = false;
  if (EnemyBehaviorController* c = Controller()) c->SetWaterState(false);
  CrossFade(swimSpeed == Speed::slow ? walkAnimationName : runAnimationName,
            platform::Animation::kDefaultFade);
}

}  // namespace tw::wildlife
