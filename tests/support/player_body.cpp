/*
 * Gives a player object a complete body in code, so tests need no model or sound files. Components
 * and child objects are created in the scene, which owns them, and the player's Looks() is pointed
 * at each one. Then a loop adds one model per kind, with bones, sounds and three age stages.
 * Values are computed from the kind and stage indexes, so a test can work out what to expect and
 * tell one kind or stage from another.
 */
#include "support/player_body.h"

#include <string>

#include "camera/chase_camera.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "player/animal_sounds_script.h"

namespace tw::test {
namespace {

// The new object hangs under the parent's transform, so it moves and turns with it.
platform::GameObject& Child(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                            bool active = true) {
  return scene.CreateObject(name, &parent.transform, active);
}

// Each call makes a separate clip; tests tell clips apart by name.
std::shared_ptr<const platform::AudioClip> Clip(const std::string& name, float length = 1.0f) {
  return std::make_shared<const platform::AudioClip>(platform::AudioClip{name, length});
}

}  // namespace

// Meant for a player without a body: a second call would add the components again and append the
// kinds a second time. The camera is just stored, not used here.
void BuildPlayerBody(platform::Scene& scene, player::PlayerController& p, camera::ChaseCamera* camera,
                     int kinds) {
  using player::PlayerController;
  platform::GameObject& o = p.gameObject;
  p.Looks().myTransform = o;
  p.Looks().myRigidbody = o.AddComponent<platform::Rigidbody>();
  p.Looks().bodyCollider = o.AddComponent<platform::CapsuleCollider>();
  p.Looks().extraGravityForce = o.AddComponent<platform::ConstantForce>();
  p.Looks().myAudio = o.AddComponent<platform::AudioSource>();
  p.Looks().mouthCollider = Child(scene, o, "MouthCollider").AddComponent<platform::CapsuleCollider>();
  // A trigger reports overlaps without pushing other bodies away, so the mouth can touch things
  // without shoving them.
  p.Looks().mouthCollider->isTrigger = true;
  p.Looks().mouthCollider->center = {0.0f, 0.3f, 0.2f};
  p.Looks().swimCollider = Child(scene, o, "SwimDetector").AddComponent<platform::SphereCollider>();
  p.Looks().submergedCollider = Child(scene, o, "SubmergedDetector").AddComponent<platform::SphereCollider>();
  p.Looks().howlGrowlAudio = Child(scene, o, "HowlGrowlAudio").AddComponent<platform::AudioSource>();
  p.Looks().eatingLoop = Child(scene, o, "EatingLoop").AddComponent<platform::AudioSource>();
  p.Looks().levelUpParticleEffect = Child(scene, o, "LevelUpParticles", false);
  // The buttons are created without a parent, so they do not move with the player.
  p.Looks().jumpButton = scene.CreateObject("JumpButton");
  p.Looks().takeFlightButton = scene.CreateObject("TakeFlightButton");
  p.Looks().landButton = scene.CreateObject("LandButton");
  p.Looks().myCamController = camera;

  for (int k = 0; k < kinds; ++k) {
    // Kept as a float because the integer division k / 10 would give 0 for kinds 0 to 9.
    const float kf = static_cast<float>(k);
    const std::string n = "kind" + std::to_string(k);
    // Models start inactive, so none shows until other code picks a kind.
    platform::GameObject& model = Child(scene, o, "Kind" + std::to_string(k), false);
    auto& body = model.AddComponent<platform::Animation>();
    // Looping moves are the ones given clips; the bite, hurt and pounce entries set below are
    // names without a clip on this body.
    for (const char* clip : {"Idle", "Walk", "Run", "WalkBackwards", "TailThrash", "Thrash"})
      body.AddClip(clip, 1.0f, platform::WrapMode::Loop);
    auto& renderer = model.AddComponent<platform::SkinnedMeshRenderer>();
    auto& sounds = model.AddComponent<player::AnimalSoundsScript>();
    // The bones form a chain, middle body to neck to mouth and baby hold, so whatever is held
    // there follows the neck.
    platform::GameObject& middle = Child(scene, model, "MiddleBody");
    platform::GameObject& neck = Child(scene, middle, "Neck");
    platform::GameObject& mouth = Child(scene, neck, "Mouth");
    platform::GameObject& babyHold = Child(scene, neck, "BabyHold");
    sounds.myRenderer = renderer;
    // The kind's prefix shows whose animation or sound was chosen: "kind3_bite" can come from kind
    // 3 alone.
    sounds.idleAnimNames = {n + "_idle"};
    sounds.attackAnimNames = {n + "_bite", n + "_snap"};
    sounds.hitAnimNames = {n + "_hurt"};
    sounds.pounceAnimName = n + "_pounce";
    sounds.swimSoundClip = Clip(n + "_swim");
    sounds.fastSwimSoundClip = Clip(n + "_fastswim");
    sounds.deathSoundClip = Clip(n + "_death");
    sounds.attackSoundClips = {Clip(n + "_bite0"), Clip(n + "_bite1")};
    sounds.chewSoundClip = Clip(n + "_chew");
    sounds.splashSoundClip = Clip(n + "_splash");

    PlayerController::PlayableAnimal kind;
    kind.name = "Kind " + std::to_string(k);
    kind.animationBody = body;
    kind.animalsSounds = sounds;
    kind.middleBodyTransform = middle;
    kind.neckTransform = neck;
    kind.mouthTreatPosition = mouth;
    kind.babyHoldPosition = babyHold;
    kind.dogRenderer = renderer;
    kind.dogMaterial = std::make_shared<platform::Material>(n);
    kind.healthModifier = 1.0f;
    kind.attackModifier = 1.0f;
    // This gives three mixes: kinds 0 and 2 walk, stay grounded and jump; kind 1 does none of
    // these; kinds from 3 on may walk but are not held to the ground.
    kind.canWalk = k != 1;
    kind.keepGrounded = k == 0 || k == 2;
    kind.canJump = k == 0 || k == 2;
    kind.canFly = false;
    kind.rigidbodyMass = 1.0f + kf;
    kind.rigidbodyDrag = 0.5f + kf / 10.0f;
    kind.previewScale = 0.02f + kf / 100.0f;
    kind.previewOffset = {0.0f, kf, 0.0f};
    // For kind 2, stage 1: runSpeed is 1 + 0.2 + 1 = 2.2, maleScale 0.75 and femaleScale 0.65.
    // Scales shrink as the stage rises, down to 0.5 and 0.4 at stage 2. Collider length and radius
    // depend on the kind alone, so a change of stage leaves them as they are.
    for (int a = 0; a < 3; ++a) {
      const float af = static_cast<float>(a);
      PlayerController::AgeLevel stage;
      stage.ageMesh = n + "_stage" + std::to_string(a);
      stage.maleScale = 1.0f - af / 4.0f;
      stage.femaleScale = 0.9f - af / 4.0f;
      stage.walkAnimationSpeed = 2.0f + af;
      stage.runAnimationSpeed = 1.5f + af;
      stage.runSpeed = 1.0f + kf / 10.0f + af;
      stage.cameraOffsetY = 0.6f + af / 10.0f;
      stage.swimColliderOffsetY = 0.2f + af;
      stage.attackHitBoxOffset = 0.5f + af;
      stage.meshPosition = {0.0f, -af / 10.0f, af / 10.0f};
      stage.colliderLength = 1.0f + kf;
      stage.colliderRadius = 0.5f + kf / 10.0f;
      stage.audioPitch = 1.0f + af / 10.0f;
      kind.ageLevels.push_back(stage);
    }
    // Moved, so `kind` must not be used after this. The position in the list equals k.
    p.Looks().myPlayableAnimals.push_back(std::move(kind));
  }
}

}  // namespace tw::test
