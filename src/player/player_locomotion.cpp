/*
 * Turns the joystick into movement and keeps the state that says whether the player may move or
 * act. StepFrame reads the stick into forceAmount and rotateAmount, probes the ground and picks a
 * clip; StepPhysics spends those two values on thrust, heading and camera turns; GuardFloor
 * follows once the body has been written, and BendIntoTurns poses the bones after animation. The
 * flags isAlive, canMove and canAct are shared with the feeding and combat parts. Delayed steps go
 * through Face().Invoke by method name, so those names must match methods the controller exposes.
 */
#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/save_keys.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "input/ui_joystick.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/effects/smooth_follow.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_slider.h"
#include "player/animal_sounds_script.h"
#include "player/index_script.h"
#include "player/part_helpers.h"
#include "player/player_actions_module.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "player/player_feeding.h"
#include "player/player_locomotion.h"
#include "player/player_looks.h"
#include "world/dens.h"

// Stick to thrust and steering, the ground probe, sprinting, water, the stranded flop, falls,
// pauses, death, sleep, the family's touches and the camera styles.
namespace tw::player {

namespace math = platform::math;

namespace {

using core::SetActive;
using core::Sim;

// Turning about the vertical axis stays free, so contacts can spin the body but not tip it over.
// StrandedFlop and FallDeath lift these limits; EndFlop, ResetState and the camera styles put them
// back.
constexpr auto kLevelConstraints =
    platform::RigidbodyConstraints::FreezeRotationX | platform::RigidbodyConstraints::FreezeRotationZ;

// Surfaces that can ground the player. ProbeGround treats other tags, such as Tarpit or Puppy, as
// hits that do not change isGrounded.
bool IsFooting(const std::string& tag) {
  return tag == "Ground" || tag == "Wall" || tag == "Ice" || tag == "Enemy";
}

}  // namespace

void PlayerLocomotion::Describe(platform::FieldList<PlayerLocomotion>& f) {
  f.Add("fullJoystick", &PlayerLocomotion::fullJoystick);
  f.Add("turnSpeedSlider", &PlayerLocomotion::turnSpeedSlider);
  f.Add("groundLayers", &PlayerLocomotion::groundLayers).LayerMask();
  f.Add("rayPosition", &PlayerLocomotion::rayPosition);
  f.Add("rayLength", &PlayerLocomotion::rayLength).Min(0);
  f.Add("modelHolder", &PlayerLocomotion::modelHolder);
  f.Add("dinoHolder", &PlayerLocomotion::dinoHolder);
  f.Add("wooshSoundSource", &PlayerLocomotion::wooshSoundSource);
  f.Add("runWaterParticles", &PlayerLocomotion::runWaterParticles);
  f.Add("sandCloudKickupParticle", &PlayerLocomotion::sandCloudKickupParticle);
  f.Add("flyUpButton", &PlayerLocomotion::flyUpButton);
  f.Add("flyDownButton", &PlayerLocomotion::flyDownButton);
  f.Add("camTransform", &PlayerLocomotion::camTransform);
  f.Add("playerCamera", &PlayerLocomotion::playerCamera);
  f.Add("swimClipName", &PlayerLocomotion::swimClipName);
  f.Add("fastSwimClipName", &PlayerLocomotion::fastSwimClipName);
  f.Add("flopAnimationName", &PlayerLocomotion::flopAnimationName);
  f.Add("jumpingLoopClipName", &PlayerLocomotion::jumpingLoopClipName);
  f.Add("battleIdleClipName", &PlayerLocomotion::battleIdleClipName);
  f.Add("deathClipName", &PlayerLocomotion::deathClipName);
  f.Add("sleepClipName", &PlayerLocomotion::sleepClipName);
  f.Add("pawAnimationName", &PlayerLocomotion::pawAnimationName);
}

// ---- scene start ----

void PlayerLocomotion::StartUp() {
  Looks().myTransform = gameObject;
  // References that are already set are kept; an empty one is filled from the same object.
  if (!Looks().myRigidbody) Looks().myRigidbody = gameObject.GetComponent<platform::Rigidbody>();
  if (!Looks().myAudio) Looks().myAudio = gameObject.GetComponent<platform::AudioSource>();
  core::SimManager* sim = Sim();
  if (!sim) return;
  const platform::Preferences& prefs = sim->Prefs();
  const std::string turnKey = core::keys::Global(core::keys::kTurnSpeedModifier);
  if (prefs.HasKey(turnKey)) {
    // The store holds the slider's value; the modifier is derived from it as the slider does.
    const float stored = math::Clamp(prefs.GetFloat(turnKey), 0.4f, 1.0f);
    if (platform::UISlider* s = turnSpeedSlider.Get()) s->SetValue(stored);
    turnSpeedModifier = std::sqrt(stored);
  }
  // Matches what POVCamera stores: 2 is the view from the mouth and 1 the free camera. Another
  // value leaves the camera flags as they were.
  const int style = prefs.GetInt(core::keys::Global(core::keys::kCameraStyle));
  if (style == 2) {
    POVCamera();
  } else if (style == 1) {
    FreeCamera();
  }
}

// ---- every frame ----

void PlayerLocomotion::StepFrame() {
  // Cleared before the alive test, so a dead or sleeping player keeps no old input; BendIntoTurns
  // reads both values without checking isAlive.
  rotateAmount = 0.0f;
  forceAmount = 0.0f;
  if (!isAlive) return;
  // 2. The stick.
  glm::vec2 stick(0.0f);
  if (const input::UIJoystick* j = fullJoystick.Get()) stick = j->position;
  // A stick offset of 30 gives 1.5, and 40 or more gives the limit of 2.
  forceAmount = math::Clamp(stick.y / 20.0f, -2.0f, 2.0f);
  // Must run before joystickCurX is overwritten. It moves the old value nine tenths of the way to
  // the new one, so current minus previous is a tenth of the change: from 10 to 20, previous
  // becomes 19 and the difference is 1. StepPhysics adds that difference to the camera turn.
  joystickPrevX = math::Lerp(joystickCurX, stick.x, 0.9f);
  joystickCurX = stick.x;
  rotateAmount = math::Clamp(stick.x / 20.0f, -1.9f, 1.9f);
  // 3-5. Backing up on the ground, a head under water, dragging prey.
  if (isGrounded && cameraIsLocked && forceAmount < 0.0f && !isTouchRotating && !Combat().lockedOnEnemy)
    forceAmount *= 0.5f;
  // Submerged sets this flag for kinds that cannot swim under water. It adds to the halving above:
  // full reverse of -2 becomes -1, then -0.5.
  if (isSubmergedInWater) {
    rotateAmount *= 0.5f;
    forceAmount *= 0.5f;
  }
  // Dragging allows backing up but not going forward: 1.5 becomes 0, while -1 stays -1.
  if (Feeding().isDragging && cameraIsLocked) forceAmount = math::Clamp(forceAmount, -5.0f, 0.0f);
  // 6. The ground probe.
  ProbeGround();
  // 7-8. Animation.
  if (!canAct || !Combat().canAttack || !Combat().canAttack2) return;
  ChooseAnimation();
}

void PlayerLocomotion::ProbeGround() {
  const platform::PhysicsWorld* world = scene.GetSystem<platform::PhysicsWorld>();
  const auto mask = static_cast<platform::LayerMask>(groundLayers);
  const platform::GameObject* origin = rayPosition.Get();
  ray.origin = origin ? origin->transform.Position() : transform.Position();
  // Down is taken from the body itself, not from the world, so the probe tilts with the player.
  ray.direction = -transform.Up();
  // Emptied first, so that a miss does not leave the last frame's contact behind.
  hit = platform::RaycastHit{};
  const bool found = world && world->Raycast(ray.origin, ray.direction, hit, rayLength, mask);
  if (found && hit.collider) {
    // A flop keeps its state until EndFlop; a hit in mid-flop must not ground the player or level
    // the model.
    if (isFlopping) return;
    curGroundTag = hit.collider->gameObject.tag;
    if (IsFooting(curGroundTag) && canJump && !isSwimming) {
      platform::Animation* body = Looks().animationBody.Get();
      // Touching footing ends the looping jump clip.
      if (body && body->IsPlaying(jumpingLoopClipName)) PlayIdle();
      const PlayableAnimal* kind = Looks().Animal();
      // The landing button appears for a flying kind at the moment it comes within reach of
      // footing, before isGrounded is set below.
      if (!isGrounded && canGetGrounded && kind && kind->canFly) {
        if (platform::GameObject* b = Looks().landButton.Get(); b && !b->ActiveSelf()) b->SetActive(true);
      }
      if (curGroundTag != "Ice") {
        if (platform::GameObject* m = modelHolder.Get()) {
          // Aims the model along the slope: its forward direction is laid onto the ground plane
          // and the normal becomes its up. The blend is scaled by timeScale, so it stands still
          // while time is stopped. On ice the model keeps its tilt.
          const glm::vec3 n = hit.normal;
          const glm::quat slope = math::LookRotation(math::ProjectOnPlane(transform.Forward(), n), n);
          m->transform.SetRotation(math::Lerp(m->transform.Rotation(), slope, scene.time.timeScale * 0.2f));
        }
      }
      isGrounded = true;
      if (platform::GameObject* d = dinoHolder.Get()) d->transform.SetLocalPosition(glm::vec3(0.0f));
    } else {
      const std::string& t = curGroundTag;
      if (t != "Ground" && t != "Tarpit" && t != "Enemy" && t != "Mate" && t != "Puppy") {
        if (platform::GameObject* d = dinoHolder.Get()) d->transform.SetLocalPosition(glm::vec3(0.0f));
      }
    }
    return;
  }
  // For a swimmer or a flopping animal, no ground below is no news, so nothing is reset.
  if (isSwimming || isFlopping) return;
  if (platform::GameObject* m = modelHolder.Get()) m->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  isGrounded = false;
  if (platform::AudioSource* a = Looks().myAudio.Get()) a->Stop();
  // Sunk into the ground: back onto it.
  platform::RaycastHit snap;
  // The ray starts 2 above the player and is 1.5 long, so it finds ground that lies 0.5 to 2 above
  // the player's origin. With the player at height 10 it covers 12 down to 10.5; ground at 11
  // lifts the player to 11. isGrounded stays false until a later probe hits.
  const glm::vec3 p = transform.Position();
  if (world && world->Raycast(p + glm::vec3(0, 2, 0), glm::vec3(0, -1, 0), snap, 1.5f, mask) &&
      snap.collider && snap.collider->gameObject.CompareTag("Ground")) {
    transform.SetPosition({p.x, snap.point.y, p.z});
  }
}

void PlayerLocomotion::ChooseAnimation() {
  platform::Animation* body = Looks().animationBody.Get();
  if (!body) return;
  const bool input = forceAmount != 0.0f || rotateAmount != 0.0f;
  if (isSwimming) {
    // A swimmer without input, or with nothing playing, goes to an idle clip. The first idle is
    // the usual one, and now and then a random one is picked instead.
    if (!input || !body->IsPlaying()) {
      size_t idle = 0;
      if (scene.random.Range(0, 4) == 0 && !Looks().idleClipNames.empty())
        idle = static_cast<size_t>(scene.random.Range(0, static_cast<int>(Looks().idleClipNames.size()) - 1));
      if (!Looks().idleClipNames.empty() &&
          (!body->IsPlaying(Looks().idleClipNames.front()) || body->IsPlaying(Looks().walkClipName) ||
           body->IsPlaying(Looks().runClipName))) {
        body->CrossFade(Looks().idleClipNames[idle], 0.1f);
      }
      isWalking = false;
    } else {
      body->CrossFade(swimClipName, 0.1f);
    }
    // Comes after the idle and swim choice on purpose: the later cross-fade wins, so a sprint
    // shows the fast stroke even with the stick at rest.
    if (isRunning) body->CrossFade(fastSwimClipName, 0.1f);
    return;
  }
  const PlayableAnimal* kind = Looks().Animal();
  // From here on it concerns a grounded animal that cannot walk. Kinds that can walk get no clip
  // from this method.
  if (!kind || kind->canWalk || !isGrounded) return;
  if (isFlopping && body->IsPlaying()) return;
  if (!flopAnimationName.empty()) {
    const int n = static_cast<int>(flopAnimationName.size());
    body->CrossFade(flopAnimationName[static_cast<size_t>(scene.random.Range(0, n - 1))], 0.4f);
  }
  // A stranded animal throws itself about when the stick is moved, and lies flopping otherwise.
  if (input) StrandedFlop();
}

// ---- every physics step ----

float PlayerLocomotion::LockOnHeight(const glm::vec3& at, float preyHeight) const {
  // Moves a fifth of the way to the prey's height per step. A rise is returned as it is; a drop is
  // checked against the ground. From 10 toward prey at 5 the goal is 9, and the ray reaches from
  // 12 down to 9. Ground at 9.6 stops the drop there; ground at 11 gives 10, so this method does
  // not lift the body out.
  float y = math::Lerp(at.y, preyHeight, 0.2f);
  if (y >= at.y) return y;
  // A move, not a push: the contacts never see it, so a prey down a slope would pull the body
  // into the floor under it. It follows down only as far as that floor.
  const platform::PhysicsWorld* world = scene.GetSystem<platform::PhysicsWorld>();
  const auto mask = static_cast<platform::LayerMask>(groundLayers);
  platform::RaycastHit floor;
  const float above = 2.0f;
  if (world &&
      world->Raycast(at + glm::vec3(0.0f, above, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), floor,
                     above + (at.y - y), mask) &&
      floor.collider && floor.collider->gameObject.CompareTag("Ground")) {
    y = std::max(y, std::min(at.y, floor.point.y));
  }
  return y;
}

void PlayerLocomotion::Heading(float degrees) {
  // The angle is relative to the camera's yaw, or to the world without a camera. Pitch and roll
  // are set to 0, which keeps the body upright.
  const platform::GameObject* cam = camTransform.Get();
  const float camYaw = cam ? cam->transform.EulerAngles().y : 0.0f;
  transform.SetRotation(math::Euler(0.0f, camYaw + degrees, 0.0f));
}

void PlayerLocomotion::StepPhysics() {
  if (isAlive) {
    platform::Rigidbody* rb = Looks().myRigidbody.Get();
    camera::ChaseCamera* cam = Looks().myCamController.Get();
    platform::Animation* body = Looks().animationBody.Get();
    const bool input = forceAmount != 0.0f || rotateAmount != 0.0f;
    // The stick's direction in degrees from straight ahead: full right gives 90 and straight back
    // 180. Heading adds it to the camera's yaw.
    const float a = glm::degrees(std::atan2(rotateAmount, forceAmount));
    const float stickSum = std::fabs(rotateAmount) + std::fabs(forceAmount);
    // Free camera: the body turns to where the stick points, and thrust comes from how far the
    // stick is moved in total, so it is not negative.
    if (!cameraIsLocked) {
      // At rest on the ground a fifth of the speed is lost per step. On ice the body is left to
      // slide.
      if (!input && isGrounded) {
        if (rb && !isSwimming && curGroundTag != "Ice")
          rb->velocity = math::Lerp(rb->velocity, glm::vec3(0.0f), 0.2f);
      } else if (input || (isRunning && !isGrounded)) {
        if (canMove) Heading(a);
        if (isSwimming) {
          // A full forward stick of 2 gives 4 times forceMultiplier. In a sprint that multiplier
          // has already been raised by Run, and the 0.8 below trims it.
          float push = forceMultiplier * stickSum * 0.5f * 4.0f;
          if (isRunning) push *= 0.8f;
          if (rb) rb->AddRelativeForce({0.0f, 0.0f, push});
        } else {
          if (body && !body->IsPlaying()) body->CrossFade(Looks().thrashClipName, 0.3f);
          if (rb) {
            // On land the velocity is written directly instead of adding a force. The vertical
            // part is carried over with 0.2 taken off, so falling goes on while the stick sets the
            // forward speed.
            const glm::vec3 local(0.0f, rb->velocity.y - 0.2f, forceMultiplier * stickSum * 0.5f / 1.3f);
            rb->velocity = transform.TransformDirection(local);
          }
        }
      }
    } else if (canMove) {
      if (isSwimming) {
        platform::GameObject* prey = Combat().curTarget.Get();
        // A target more than 40 away is let go. The local pointer is cleared too, so the rest of
        // this step does not aim at it.
        if (Combat().lockedOnEnemy && prey &&
            glm::length(prey->transform.Position() - transform.Position()) > 40.0f) {
          Combat().UnlockFromEnemy(nullptr, true);
          prey = nullptr;
        }
        // A sprint thrusts at full strength whatever the stick says. Otherwise the stick's forward
        // part scales it, and a negative value backs up.
        float thrust = isRunning ? forceMultiplier * 4.0f : forceMultiplier * forceAmount * 4.0f;
        // While touch turns the camera or an enemy is locked, the stick steers the body around the
        // camera's yaw, not the camera itself.
        if (isTouchRotating || Combat().lockedOnEnemy) {
          if (Combat().lockedOnEnemy) {
            if (cam) cam->SetHuntingMode(true);
            isHuntingMode = true;
          }
          if (!isPOV) {
            Heading(a);
            // The body already faces the stick's direction, so the amount of stick movement
            // replaces the signed forward value; otherwise pulling back would turn the animal and
            // push it the wrong way.
            if (!isRunning) thrust = forceMultiplier * stickSum * 0.5f * 3.5f;
          }
          if (Combat().lockedOnEnemy && !isTouchRotating && prey && cam) {
            // The camera swings a tenth of the way to the prey per step, and just the yaw part is
            // handed over. DeltaAngle takes the short way round, so 350 to 10 counts as 20, not
            // -340.
            const glm::vec3 toPrey = prey->transform.Position() - transform.Position();
            const glm::quat look = math::LookRotation(toPrey);
            const float before = math::Yaw(cam->transform.Rotation());
            const glm::quat turned = math::Slerp(cam->transform.Rotation(), look, 0.1f);
            cam->ExternallyEditRotation(0.0f, math::DeltaAngle(before, math::Yaw(turned)));
            glm::vec3 p = transform.Position();
            // The height is set by position, not by thrust, because the thrust below runs along
            // the body's level heading.
            p.y = LockOnHeight(p, prey->transform.Position().y);
            transform.SetPosition(p);
          }
        } else if (cam) {
          // A sprint lets the stick steer the camera up and down as well as sideways; a forward
          // value of 1.5 at modifier 1 gives a pitch step of 1.
          if (isRunning) {
            cam->ExternallyEditRotation(forceAmount / 1.5f * turnSpeedModifier,
                                        turnSpeedModifier * rotateAmount * 2.0f);
          } else {
            // At normal speed the stick turns sideways only. The joystick difference makes a quick
            // flick answer sooner: rotateAmount 1 at modifier 1 gives 1.2, and a jump from 10 to
            // 20 adds 1.
            cam->ExternallyEditRotation(
                0.0f, rotateAmount * turnSpeedModifier * 1.2f + (joystickCurX - joystickPrevX));
          }
        }
        if (rb) rb->AddRelativeForce({0.0f, 0.0f, thrust});
        // In the mouth view Heading is skipped, so the body itself is spun by the stick.
        if (isPOV && rb) rb->angularVelocity = {0.0f, rotateAmount * 2.0f, 0.0f};
      } else {
        // Out of water with a locked camera the stick turns the camera but adds no thrust, and the
        // body is drawn down slightly faster on each step.
        if (body && !body->IsPlaying()) body->CrossFade(Looks().thrashClipName, 0.3f);
        if (cam) cam->ExternallyEditRotation(forceAmount * 0.5f, rotateAmount * 2.0f);
        if (rb) rb->velocity.y -= 0.04f;
      }
    }
    // Vertical: the swim-up and swim-down buttons, and the model's pitch.
    float pitchTarget = 0.0f;
    bool tilt = true;
    if (isFlyingUp) {
      // A velocity change ignores mass, so heavy and light animals gain the same 0.5 per step.
      if (rb) rb->AddForce({0.0f, 0.5f, 0.0f}, platform::ForceMode::VelocityChange);
      pitchTarget = -30.0f;
    } else if (isFlyingDown) {
      if (rb) rb->AddForce({0.0f, -0.5f, 0.0f}, platform::ForceMode::VelocityChange);
      pitchTarget = 30.0f;
    } else if (Combat().lockedOnEnemy) {
      // During a lock-on the model keeps its pitch instead of easing back to level.
      tilt = false;
    } else if (rb && rb->velocity.y != 0.0f && canGetGrounded && !isRunning) {
      // With no button held, vertical speed fades by about a tenth per step: 1.1 becomes 1.0.
      rb->velocity.y /= 1.1f;
    }
    if (tilt) {
      if (platform::GameObject* m = modelHolder.Get()) {
        glm::vec3 e = m->transform.LocalEulerAngles();
        // Local angles may read 330 for a pitch of -30, so the blend must go through LerpAngle to
        // take the short way. Scaling by timeScale stops it while time is stopped.
        e.x = math::LerpAngle(e.x, pitchTarget, scene.time.timeScale * 0.15f);
        m->transform.SetLocalEulerAngles(e);
      }
    }
  }
}

// Last in the physics step, once its writes to the body are in; the camera's turns since the last
// step too.
void PlayerLocomotion::GuardFloor() {
  platform::Rigidbody* rb = Looks().myRigidbody.Get();
  const platform::CapsuleCollider* capsule = Looks().bodyCollider.Get();
  if (rb && capsule) {
    // Not tied to isAlive, so a dead body is held on the floor too. The mouth view is exempt from
    // the spin reset below, because StepPhysics steers there through angularVelocity.
    floorGuard_.Keep(scene, *rb, *capsule, scene.time.fixedDeltaTime);
    // The steering owns the heading: the chase camera or the stick writes the body's rotation
    // every frame, so a spin the body picked up from the floor never shows, yet it would go on
    // skewing the floor's answers (a spinning capsule's end seems to leave it while it sinks).
    if (!isPOV && floorGuard_.Touching()) rb->angularVelocity = glm::vec3(0.0f);
  }
}

// ---- after animation: bend the body and neck into turns ----

void PlayerLocomotion::BendIntoTurns() {
  // The bend is for plain steering with the locked camera. In the other modes the bones keep the
  // pose from the animation.
  if (!cameraIsLocked || isPOV || isTouchRotating || Combat().lockedOnEnemy) return;
  platform::Animation* body = Looks().animationBody.Get();
  if (body && !Looks().pounceClipName.empty() && body->IsPlaying(Looks().pounceClipName)) return;
  const PlayableAnimal* kind = Looks().Animal();
  if (!kind) return;
  // Running forward at 2 gives -20; when not sprinting there is no bend about this axis.
  const float bend = isRunning ? math::Clamp(forceAmount * -10.0f, -30.0f, 30.0f) : 0.0f;
  // The angles are set outright, not added, so they do not build up over frames. Middle and neck
  // roll in opposite directions: a rotateAmount of 1.9 gives -47.5, held at -30, for the middle
  // and 28.5 for the neck.
  if (platform::GameObject* middle = kind->middleBodyTransform.Get()) {
    middle->transform.SetLocalEulerAngles(
        {0.0f, bend * 0.5f + 357.6f, math::Clamp(rotateAmount * -25.0f, -30.0f, 30.0f)});
  }
  if (platform::GameObject* neck = kind->neckTransform.Get()) {
    neck->transform.SetLocalEulerAngles(
        {0.0f, bend + 8.577f, math::Clamp(rotateAmount * 15.0f, -30.0f, 30.0f)});
  }
}

// ---- sprinting ----

void PlayerLocomotion::TweenFieldOfView(float to, float seconds) {
  platform::Camera* c = playerCamera.Get();
  if (!c) return;
  platform::TweenSystem& tweens = platform::TweenSystem::Of(scene);
  // Value tweens share no channel: the new one must stop the old, or both would write.
  tweens.Cancel(fovTween_);
  // Starts from the view's present value, so breaking off a sprint halfway makes no jump. The id
  // is kept for the next cancel.
  fovTween_ = tweens.Value(gameObject, c->fieldOfView, to, seconds, [this](float v) { ChangeCameraFOV(v); });
}

void PlayerLocomotion::PlayWoosh(const Clip& clip) {
  platform::AudioSource* w = wooshSoundSource.Get();
  if (!w) return;
  // An empty clip leaves the source's present one in place, which is then played again.
  if (clip) w->clip = clip;
  w->Play();
}

void PlayerLocomotion::Run() {
  if (!isAlive) return;
  PlayableAnimal* kind = Looks().Animal();
  // A swimming kind that cannot go under water has no sprint in water.
  if (isSwimming && kind && !kind->canSwimUnderwater) return;
  core::SimManager* sim = Sim();
  if (!sim || !sim->vitals.HasEnergy()) return;
  // The same button ends the sprint. This has to come before the multiplication below, or a second
  // press would raise the thrust again.
  if (isRunning) {
    StopRunning();
    return;
  }
  isRunning = true;
  // Raises the current value instead of recomputing it: with a modifier of 1, a forceMultiplier of
  // 2 becomes 8. StopRunning undoes it by computing the base afresh.
  forceMultiplier *= Combat().runSpeedModifier * 4.0f;
  if (kind) {
    if (AnimalSoundsScript* s = kind->animalsSounds.Get()) s->SetRunState(true);
  }
  sim->vitals.Run(3.0f);
  TweenFieldOfView(75.0f, 0.7f);
  if (platform::ParticleSystem* p = startFastSwimParticle.Get()) p->Play();
  PlayWoosh(Looks().swimFastSoundClip);
  if (isInWater) SetActive(runWaterParticles, true);
  if (isGrounded) {
    // A start from the ground kicks up sand; a start off the ground with the locked camera and no
    // target lets the camera fly freely.
    KickUpSand();
  } else if (cameraIsLocked && !Combat().lockedOnEnemy) {
    if (camera::ChaseCamera* cam = Looks().myCamController.Get()) cam->SetFreeFlight(true);
  }
}

void PlayerLocomotion::StopRunning() {
  // Rebuilds the multiplier from its base, so the call also works when no sprint is on;
  // StartEating and PauseMovement rely on that.
  CalculateRunSpeed();
  isRunning = false;
  if (PlayableAnimal* kind = Looks().Animal()) {
    if (AnimalSoundsScript* s = kind->animalsSounds.Get()) s->SetRunState(false);
  }
  TweenFieldOfView(60.0f, 0.3f);
  SetActive(runWaterParticles, false);
  if (core::SimManager* sim = Sim()) sim->vitals.StopRunning();
  PlayWoosh(Looks().swimSoundClip);
  // True with a free camera, or when swimming off the ground. There the model is levelled; on the
  // ground with a locked camera it keeps the slope tilt from ProbeGround.
  if (!((isGrounded || !isSwimming) && cameraIsLocked)) {
    if (camera::ChaseCamera* cam = Looks().myCamController.Get()) cam->SetFreeFlight(false);
    if (platform::GameObject* m = modelHolder.Get()) m->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

void PlayerLocomotion::OutOfEnergy() { StopRunning(); }

void PlayerLocomotion::ChangeCameraFOV(float fov) {
  if (platform::Camera* c = playerCamera.Get()) c->fieldOfView = fov;
}

// ---- turn speed ----

void PlayerLocomotion::UpdateTurnSpeed() {
  const platform::UISlider* s = turnSpeedSlider.Get();
  if (!s) return;
  const float value = math::Clamp(s->Value(), 0.4f, 1.0f);
  // The root lifts low settings more than high ones: 0.49 gives 0.7, while 1 stays 1. The clamp
  // keeps the result at about 0.63 or more.
  turnSpeedModifier = std::sqrt(value);
  // The slider's own value is stored, so that restoring it shows and derives the same setting.
  if (core::SimManager* sim = Sim())
    sim->Prefs().SetFloat(core::keys::Global(core::keys::kTurnSpeedModifier), value);
}

// ---- buttons and pauses ----

void PlayerLocomotion::HideGroundButton() { SetActive(Looks().landButton, false); }

void PlayerLocomotion::AllowAct() {
  // Gives back movement as well as actions, since PauseMovement takes both and relies on this one
  // delayed call.
  canMove = true;
  canAct = true;
}

void PlayerLocomotion::PauseMovement(float seconds) {
  StopRunning();
  canMove = false;
  canAct = false;
  // Both vertical flags are dropped, because StepPhysics applies them without asking canMove and
  // would move the paused player.
  isFlyingUp = false;
  isFlyingDown = false;
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(battleIdleClipName, 0.3f);
  Face().Invoke("AllowAct", seconds);
}

void PlayerLocomotion::PlayIdle() {
  platform::Animation* body = Looks().animationBody.Get();
  if (!body || Looks().idleClipNames.empty()) return;
  // The upper bound of size minus one keeps the index inside the list, and the empty list has
  // already returned.
  const int n = static_cast<int>(Looks().idleClipNames.size());
  body->CrossFade(Looks().idleClipNames[static_cast<size_t>(scene.random.Range(0, n - 1))], 0.5f);
}

// ---- stranded ----

void PlayerLocomotion::StrandedFlop() {
  isFlopping = true;
  platform::Rigidbody* rb = Looks().myRigidbody.Get();
  if (rb) {
    // With the limits lifted the body can tumble during the hop.
    rb->constraints = platform::RigidbodyConstraints::None;
    // The stick picks the hop's direction and strength, and chance picks its height: a full
    // forward stick of 2 on a level body gives a horizontal speed of 6 and a rise between 3 and 9.
    const glm::vec3 d = transform.TransformDirection({rotateAmount, 0.0f, forceAmount});
    rb->velocity = {3.0f * d.x, scene.random.Range(3.0f, 9.0f), 3.0f * d.z};
  }
  KickUpSand();
  // Until this call, isFlopping keeps ProbeGround from changing the ground state.
  Face().Invoke("EndFlop", 1.0f);
}

void PlayerLocomotion::EndFlop() {
  isFlopping = false;
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->constraints = kLevelConstraints;
}

void PlayerLocomotion::KickUpSand() {
  SetActive(sandCloudKickupParticle, true);
  // The old timer is dropped, so repeated kicks keep the cloud up until 2 seconds after the last
  // one.
  Face().CancelInvoke("TurnOffSandCloud");
  Face().Invoke("TurnOffSandCloud", 2.0f);
}

void PlayerLocomotion::TurnOffSandCloud() { SetActive(sandCloudKickupParticle, false); }

// ---- water ----

void PlayerLocomotion::PlaySplash() {
  if (Looks().splashSoundClip)
    platform::AudioSystem::Of(scene).PlayClipAtPoint(Looks().splashSoundClip, transform.Position());
}

void PlayerLocomotion::EnterWater() {
  const PlayableAnimal* kind = Looks().Animal();
  // Ignored for a kind that cannot swim and for one already swimming, so the splash and the clip
  // do not restart.
  if ((kind && !kind->canSwim) || isSwimming) return;
  // The sprint has to end before the state changes, because StopRunning looks at isGrounded and
  // isSwimming.
  if (isRunning) StopRunning();
  SetActive(runWaterParticles, false);
  if (camera::ChaseCamera* cam = Looks().myCamController.Get()) cam->SetGrounded(false);
  isSwimming = true;
  // ProbeGround does not set this again while isSwimming holds.
  isGrounded = false;
  if (platform::GameObject* m = modelHolder.Get()) m->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  PlaySplash();
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) {
    // Without gravity the swimmer holds its depth. Clearing the vertical speed stops the plunge,
    // while the sideways motion carries on.
    rb->useGravity = false;
    rb->velocity.y = 0.0f;
  }
  if (platform::ParticleSystem* p = splashParticles.Get()) p->Play();
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(swimClipName, 0.5f);
  SetActive(flyUpButton, true);
  SetActive(flyDownButton, true);
}

void PlayerLocomotion::LeaveWater() {
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->useGravity = true;
  isSwimming = false;
  if (platform::AudioSource* w = wooshSoundSource.Get()) w->Stop();
  SetActive(flyUpButton, false);
  SetActive(flyDownButton, false);
  PlaySplash();
  // The button that would end the rise is now hidden, and StepPhysics would otherwise keep pushing
  // upward.
  isFlyingUp = false;
}

void PlayerLocomotion::Submerged(bool submerged) {
  core::SimManager* sim = Sim();
  const PlayableAnimal* kind = Looks().Animal();
  if (!kind || kind->canSwimUnderwater) {
    // A sea animal runs out of air when its head leaves the water.
    if (sim) sim->vitals.SetAnimalUnderwater(!submerged);
  } else {
    if (sim) sim->vitals.SetAnimalUnderwater(submerged);
    isSubmergedInWater = submerged;
    if (platform::Animation* body = Looks().animationBody.Get()) {
      if (const AgeLevel* age = Looks().CurrentAge()) {
        // Halves the walk and run clips to match the halved stick in StepFrame. The speeds are
        // computed from the age's own values, so coming up restores them exactly.
        const float f = submerged ? 0.5f : 1.0f;
        if (platform::AnimationState* w = body->State(Looks().walkClipName))
          w->speed = age->walkAnimationSpeed * f;
        if (platform::AnimationState* r = body->State(Looks().runClipName))
          r->speed = age->runAnimationSpeed * f;
      }
    }
  }
  if (platform::AudioSource* w = wooshSoundSource.Get()) w->Play();
}

// ---- the player's own trigger contacts ----

void PlayerLocomotion::TriggerEntered(platform::Collider& other) {
  platform::GameObject& o = other.gameObject;
  core::SimManager* sim = Sim();
  // isInWater means touching a water volume and is separate from isSwimming, which EnterWater
  // sets. Testing both makes overlapping volumes count once on the way in.
  if (o.CompareTag("Water") && !isSwimming && !isInWater) {
    isInWater = true;
    if (PlayableAnimal* kind = Looks().Animal()) {
      if (AnimalSoundsScript* s = kind->animalsSounds.Get()) s->SetWaterState(true);
    }
    curWaterHeight = o.transform.Position().y;
    if (camera::ChaseCamera* cam = Looks().myCamController.Get()) cam->SetWaterState(true, curWaterHeight);
    PlaySplash();
    const platform::Rigidbody* rb = Looks().myRigidbody.Get();
    // Particles are for a real drop, with a downward speed above 1; wading in makes just the
    // sound.
    if (rb && rb->velocity.y < -1.0f) {
      if (platform::ParticleSystem* p = splashParticles.Get()) p->Play();
    }
    if (isRunning) SetActive(runWaterParticles, true);
  } else if (o.CompareTag("Den")) {
    const IndexScript* index = o.GetComponent<IndexScript>();
    if (sim && index) sim->dens.EnteredDen(index->myIndex);
  } else if (o.CompareTag("DarkWoods")) {
    if (sim) sim->dens.EnteredDarkWoods();
  } else if (o.CompareTag("PeeMarker")) {
    if (sim) sim->playerActions.SetPeeButtonDisplay(true);
  } else if (o.CompareTag("Checkpoint")) {
    // A checkpoint's trigger is switched off on the first touch, so it does not fire again.
    if (auto* sphere = o.GetComponent<platform::SphereCollider>()) sphere->SetEnabled(false);
  }
  // Kept outside the chain above, and tested against isAlive so that a dead or sleeping body does
  // not die from a fall.
  if (o.CompareTag("DeathCollider") && isAlive) FallDeath();
}

void PlayerLocomotion::TriggerLeft(platform::Collider& other) {
  platform::GameObject& o = other.gameObject;
  core::SimManager* sim = Sim();
  if (o.CompareTag("Water")) {
    // The mirror of TriggerEntered: the sounds, the camera and the running spray go back to their
    // dry state.
    isInWater = false;
    if (PlayableAnimal* kind = Looks().Animal()) {
      if (AnimalSoundsScript* s = kind->animalsSounds.Get()) s->SetWaterState(false);
    }
    if (camera::ChaseCamera* cam = Looks().myCamController.Get()) cam->SetWaterState(false, 0.0f);
    if (isRunning) SetActive(runWaterParticles, false);
  } else if (o.CompareTag("Den")) {
    if (sim) sim->dens.ExitDen();
  } else if (o.CompareTag("DarkWoods")) {
    if (sim) sim->dens.ExitedDarkWoods();
  } else if (o.CompareTag("PeeMarker")) {
    if (sim) sim->playerActions.SetPeeButtonDisplay(false);
  }
}

// ---- falls and death ----

void PlayerLocomotion::FallDeath() {
  platform::LogDebug("fall death");
  if (camera::ChaseCamera* cam = Looks().myCamController.Get()) {
    // The chase camera hands over to the simple follower on the same object. ResetState swaps them
    // back and restores the rotation limits lifted below.
    cam->SetEnabled(false);
    if (auto* follow = cam->gameObject.GetComponent<platform::SmoothFollow>()) follow->SetEnabled(true);
  }
  if (core::SimManager* sim = Sim()) sim->vitals.PlayerKilled(false);
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get())
    rb->constraints = platform::RigidbodyConstraints::None;
}

void PlayerLocomotion::PlayerKilled() {
  if (!isAlive) return;
  // Drops the delayed calls still waiting on the face, such as AllowAct or EndFlop, so they do not
  // act on a dead player.
  Face().CancelInvoke();
  // A meal must not finish after death.
  Feeding().CancelEating();
  // Ends the sprint's thrust, view and energy use before the player is marked dead.
  StopRunning();
  isAlive = false;
  if (platform::CapsuleCollider* mouth = Looks().mouthCollider.Get()) mouth->SetEnabled(false);
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(deathClipName, 0.2f);
  if (platform::AudioSource* a = Looks().myAudio.Get(); a && Looks().deathSoundClip)
    a->PlayOneShot(Looks().deathSoundClip);
}

void PlayerLocomotion::ResetState() {
  platform::TweenSystem::Of(scene).CancelAll(gameObject);
  // CancelAll has already ended the view tween, so its id no longer names anything.
  fovTween_ = 0;
  isGrounded = false;
  isWalking = false;
  // Cleared directly, so EnterWater below does not go through StopRunning. CalculateRunSpeed
  // further down removes the sprint's factor instead.
  isRunning = false;
  isFlopping = false;
  isAlive = true;
  canAct = true;
  canMove = true;
  Combat().canPee = true;
  Combat().canAttack = true;
  Combat().canAttack2 = true;
  canJump = true;
  Combat().canGoStealth = true;
  // The player comes back as a swimmer. If isSwimming is still set, this returns at once and
  // leaves gravity and the buttons as they are.
  EnterWater();
  Feeding().ReleasePrey();
  Combat().UnlockFromEnemy(nullptr, true);
  Combat().isStealthed = false;
  Combat().EndRage();
  CalculateRunSpeed();
  if (platform::CapsuleCollider* b = Looks().bodyCollider.Get()) b->SetEnabled(true);
  if (platform::CapsuleCollider* mouth = Looks().mouthCollider.Get()) mouth->SetEnabled(false);
  // The marking volume (the roar's) too: a death in the middle of marking leaves it on.
  if (platform::SphereCollider* marking = Combat().peeCollider.Get()) marking->SetEnabled(false);
  PlayIdle();
  if (camera::ChaseCamera* cam = Looks().myCamController.Get()) {
    if (auto* follow = cam->gameObject.GetComponent<platform::SmoothFollow>()) follow->SetEnabled(false);
    cam->SetEnabled(true);
  }
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->constraints = kLevelConstraints;
}

// ---- camera styles ----

void PlayerLocomotion::SetCameraStyle(bool locked) {
  camera::ChaseCamera* cam = Looks().myCamController.Get();
  // The mouth view may have attached the camera to the animal, so it is detached first. This
  // method is the common starting point for the three styles: it clears the mouth view and shows
  // the body again.
  if (cam) cam->transform.SetParent(nullptr);
  cameraIsLocked = locked;
  isPOV = false;
  if (cam) {
    cam->isPOV = false;
    cam->SetEnabled(true);
  }
  if (PlayableAnimal* kind = Looks().Animal()) Looks().SetRendererVisible(*kind, true);
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->constraints = kLevelConstraints;
}

void PlayerLocomotion::LockCamera() { SetCameraStyle(true); }
void PlayerLocomotion::FreeCamera() { SetCameraStyle(false); }

void PlayerLocomotion::POVCamera() {
  // Has to come first, since it clears isPOV and shows the body; the lines below then set the
  // opposite.
  LockCamera();
  camera::ChaseCamera* cam = Looks().myCamController.Get();
  if (cam) {
    cam->LockCamera();
    cam->isPOV = true;
  }
  isPOV = true;
  if (core::SimManager* sim = Sim()) sim->Prefs().SetInt(core::keys::Global(core::keys::kCameraStyle), 2);
  PlayableAnimal* kind = Looks().Animal();
  // Without an animal the flags and the stored style are set, but there is no mouth to put the
  // camera in.
  if (!kind) return;
  Looks().PutCameraInMouth(*kind);
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->constraints = kLevelConstraints;
  // The body is hidden because the camera now sits inside it.
  Looks().SetRendererVisible(*kind, false);
}

void PlayerLocomotion::FinishedCameraTween() {
  // Puts the camera back in the mouth after a tween has moved it; the other styles need nothing.
  if (isPOV) POVCamera();
}

// ---- level ----

void PlayerLocomotion::CalculateRunSpeed() {
  // Adds a hundredth per level above the first: level 1 adds 0, level 51 adds 0.5, and level 91 or
  // more adds 0.9. Assigning the value also drops a sprint's factor, so calling this during a
  // sprint slows the player.
  forceMultiplier =
      Looks().dogSpeed + std::clamp(static_cast<float>(Looks().curLevel - 1) / 100.0f, 0.0f, 0.9f);
}

// ---- sleep ----

void PlayerLocomotion::Sleep() {
  // Sleep borrows isAlive to switch off the stick and the physics steering. While it lasts, Run
  // and StartEating refuse to start, and PlayerKilled returns without doing anything.
  isAlive = false;
  canAct = false;
  if (isRunning) StopRunning();
  Feeding().ReleasePrey();
  Face().Invoke("PlaySleepAnimation", 0.1f);
}

void PlayerLocomotion::PlaySleepAnimation() {
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(sleepClipName, 0.2f);
}

void PlayerLocomotion::WakeUp() {
  isAlive = true;
  canAct = true;
  platform::Animation* body = Looks().animationBody.Get();
  if (!body) return;
  body->CrossFade(Looks().thrashClipName, 0.5f);
  if (!Looks().idleClipNames.empty()) {
    const int k = scene.random.Range(0, static_cast<int>(Looks().idleClipNames.size()) - 1);
    // Queued rather than faded at once, so the thrash clip plays out before the idle begins.
    body->CrossFadeQueued(Looks().idleClipNames[static_cast<size_t>(k)], 0.8f);
  }
}

// ---- family interactions ----

void PlayerLocomotion::PawMate(platform::GameObject* /*mate*/, int /*mateStage*/) {
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(pawAnimationName, 0.2f);
}

void PlayerLocomotion::SnuggleMate(platform::GameObject* /*mate*/, int /*mateStage*/) {
  if (platform::Animation* body = Looks().animationBody.Get())
    body->CrossFade(Looks().snuggleAnimationName, 0.2f);
}

void PlayerLocomotion::WrestleMate(platform::GameObject* mate, int mateStage) {
  if (!mate) return;
  canAct = false;
  canMove = false;
  // The player is about to be put on the mate's own position; a body moved by physics would be
  // pushed out of the overlap.
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->isKinematic = true;
  glm::vec3 spot = mate->transform.Position();
  // At this age the height is adjusted by the mate's stage: stage 0 puts the player 0.1 above the
  // mate, stage 2 level with it.
  if (Looks().curAgeIndex == 2)
    spot.y = mate->transform.Position().y + 0.1f - 0.05f * static_cast<float>(mateStage);
  transform.SetPosition(spot);
  // Stays 0 without a body or a clip state, so FinishedWrestling is still scheduled and the
  // controls come back.
  float length = 0.0f;
  if (platform::Animation* body = Looks().animationBody.Get()) {
    body->CrossFade(Looks().wrestleAnimationName, 0.3f);
    if (const platform::AnimationState* s = body->State(Looks().wrestleAnimationName)) length = s->Length();
  }
  Face().Invoke("FinishedWrestling", length);
}

void PlayerLocomotion::FinishedWrestling() {
  // Undoes the three changes made by WrestleMate; skipping one would leave the player frozen or
  // unable to act.
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->isKinematic = false;
  canMove = true;
  canAct = true;
}

}  // namespace tw::player
