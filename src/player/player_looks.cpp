/*
 * Turns the player into a chosen animal: kind, age stage, gender and colour. SetDog does the whole
 * change in a fixed order: it lets go of what belongs to the old body, stores the new indices,
 * then pushes the kind's and stage's values into the model, colliders, physics body, sounds,
 * camera and buttons. The smaller setters adjust one aspect of the animal already chosen, finding
 * it through the stored indices, so they act on whatever SetDog last selected. The preview getters
 * read a kind by index without selecting it. Missing scene references and unknown indices are
 * skipped or answered with a neutral value.
 */
#include "player/player_looks.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "player/animal_sounds_script.h"
#include "player/part_helpers.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "player/player_feeding.h"
#include "player/player_locomotion.h"

namespace tw::player {
namespace {

using core::SetActive;

// The model is the object that carries the kind's animation component, so a kind without that
// component has no model and callers must test for null.
platform::GameObject* ModelOf(const PlayableAnimal& kind) {
  platform::Animation* body = kind.animationBody.Get();
  return body ? &body->gameObject : nullptr;
}

// A clip the body has no state for is skipped, so kinds with different clip sets can share the
// same calls.
void SetStateSpeed(platform::Animation& body, const std::string& clip, float speed) {
  if (platform::AnimationState* state = body.State(clip)) state->speed = speed;
}

}  // namespace

// Indices come from storage and scene data: outside the lists they read as none.
PlayableAnimal* PlayerLooks::AnimalAt(int index) {
  // The pointer returned leads into the vector itself: edits through it change the stored kind,
  // and adding or removing kinds makes it invalid.
  if (index < 0 || static_cast<size_t>(index) >= myPlayableAnimals.size()) return nullptr;
  return &myPlayableAnimals[static_cast<size_t>(index)];
}

const PlayableAnimal* PlayerLooks::AnimalAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= myPlayableAnimals.size()) return nullptr;
  return &myPlayableAnimals[static_cast<size_t>(index)];
}

// The stage index only has meaning together with the current kind, since each kind has its own
// list of stages. Null means no kind is selected or the stage is outside its list.
const AgeLevel* PlayerLooks::CurrentAge() const {
  const PlayableAnimal* kind = Animal();
  if (!kind || curAgeIndex < 0 || static_cast<size_t>(curAgeIndex) >= kind->ageLevels.size()) return nullptr;
  return &kind->ageLevels[static_cast<size_t>(curAgeIndex)];
}

// ---- body ----

void PlayerLooks::SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
                         const std::string& texture) {
  // The indices come from the save store: one outside the kind list or the stage list reads as 0.
  if (!AnimalAt(newAnimalIndex)) newAnimalIndex = 0;
  // After the fallback to 0 this is null only when the kind list is empty. The stage is then
  // checked against the new kind's list, because an index that fits one kind may be too large for
  // another.
  PlayableAnimal* kind = AnimalAt(newAnimalIndex);
  if (!kind || newAgeIndex < 0 || static_cast<size_t>(newAgeIndex) >= kind->ageLevels.size()) newAgeIndex = 0;

  // 1-2. Let go of prey; the old model is seen again if first-person hid it.
  Feeding().ReleasePrey();
  // curAnimalIndex has not changed yet, so Animal() here still means the old kind.
  if (Locomotion().isPOV) {
    if (PlayableAnimal* old = Animal()) SetRendererVisible(*old, true);
  }

  // 3. Show the new kind's model, take its sounds and names, hide the old one.
  if (kind) {
    if (platform::GameObject* model = ModelOf(*kind)) model->SetActive(true);
    // A kind without this component keeps the clips and names of the kind before it.
    if (const AnimalSoundsScript* sounds = kind->animalsSounds.Get()) {
      swimSoundClip = sounds->swimSoundClip;
      swimFastSoundClip = sounds->fastSwimSoundClip;
      deathSoundClip = sounds->deathSoundClip;
      attackSoundClips = sounds->attackSoundClips;
      chewSoundClip = sounds->chewSoundClip;
      splashSoundClip = sounds->splashSoundClip;
      idleClipNames = sounds->idleAnimNames;
      attackClipNames = sounds->attackAnimNames;
      hitClipNames = sounds->hitAnimNames;
      pounceClipName = sounds->pounceAnimName;
      snuggleAnimationName = sounds->snuggleAnimName;
      wrestleAnimationName = sounds->wrestleAnimName;
      // The loop's source holds its own clip, so it has to be given the new one as well.
      if (platform::AudioSource* loop = eatingLoop.Get()) loop->clip = chewSoundClip;
    }
  }
  // Choosing the same kind again, for instance to change only its age, must skip this, or the
  // model switched on above would be switched off.
  if (newAnimalIndex != curAnimalIndex) {
    if (PlayableAnimal* old = Animal()) {
      if (platform::GameObject* model = ModelOf(*old)) model->SetActive(false);
    }
  }

  // 4. The choice itself.
  curAnimalIndex = newAnimalIndex;
  // CurrentAge and ApplyGenderLook read these stored indices, so they must be set before the steps
  // below.
  curAgeIndex = newAgeIndex;
  genderIndex = newGenderIndex;
  curColorIndex = newColorIndex;
  // With no kinds at all, the indices are stored but the body, camera and buttons stay as they
  // were.
  if (!kind) return;
  animationBody = kind->animationBody;
  const AgeLevel* age = CurrentAge();

  // 5. Texture and material.
  if (kind->dogMaterial) kind->dogMaterial->SetMainTexture(texture);
  // Assigning the kind's own material also replaces a heat material left on this renderer by
  // SetHeatMat.
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->sharedMaterial = kind->dogMaterial;

  // 6-7. Thrust and animation speeds.
  if (age) dogSpeed = age->runSpeed;
  if (platform::Animation* body = animationBody.Get()) {
    if (kind->canWalk && age) {
      SetStateSpeed(*body, walkClipName, age->walkAnimationSpeed);
      SetStateSpeed(*body, runClipName, age->runAnimationSpeed);
      // Walking backwards has one fixed speed, while the walk and run speeds come from the stage.
      SetStateSpeed(*body, walkBackwardsClipName, -0.9f);
    }
    // The tail thrash moves only the middle of the body and what hangs below it.
    platform::AnimationState* thrash = body->State(tailThrashClipName);
    platform::GameObject* middle = kind->middleBodyTransform.Get();
    if (thrash && middle) thrash->AddMixingTransform(middle->transform);
  }

  if (age) {
    // 8-10. Model placement and colliders.
    if (platform::GameObject* model = ModelOf(*kind)) model->transform.SetLocalPosition(age->meshPosition);
    if (platform::CapsuleCollider* b = bodyCollider.Get()) {
      b->height = age->colliderLength;
      b->radius = age->colliderRadius;
      // Raising the centre by the radius puts the underside of a capsule lying on its side at
      // local height 0: a radius of 0.4 spans heights 0 to 0.8.
      b->center = {0.0f, age->colliderRadius, 0.0f};
    }
    // Only x depends on the stage; the y and z of the mouth's centre are kept.
    if (platform::CapsuleCollider* m = mouthCollider.Get()) m->center.x = age->attackHitBoxOffset;
  }

  // 11. Gender look.
  if (genderIndex != 0) {
    // Any index other than 0 counts as female and is stored as 1 by ApplyGenderLook, so a 2 passed
    // in does not stay 2.
    SetFemale();
  } else {
    SetMale();
  }

  // 12-14. Extra gravity, water detectors, body physics.
  if (platform::ConstantForce* g = extraGravityForce.Get()) g->SetEnabled(kind->keepGrounded);
  if (age) {
    // Both water detectors share one centre, so a new stage moves them together.
    const glm::vec3 detector(0.0f, age->swimColliderOffsetY, 0.0f);
    if (platform::SphereCollider* s = swimCollider.Get()) s->center = detector;
    if (platform::SphereCollider* s = submergedCollider.Get()) s->center = detector;
  }
  if (platform::Rigidbody* body = myRigidbody.Get()) {
    body->mass = kind->rigidbodyMass;
    body->drag = kind->rigidbodyDrag;
  }

  // 15. No sprint carries over into the new body.
  Locomotion().StopRunning();

  // 16. Camera: in the mouth for first-person, else at the stage's height.
  if (Locomotion().isPOV) {
    SetRendererVisible(*kind, false);
    PutCameraInMouth(*kind);
  } else {
    SetRendererVisible(*kind, true);
    // This is the stage's plain height. SetStatsForLevel writes the same value with the level's
    // factor, so it has to run after SetDog for the level to count.
    if (age) SetCameraHeight(age->cameraOffsetY);
  }

  // 17. Buttons of the kind's abilities.
  SetActive(jumpButton, kind->canJump);
  // Both flight buttons start hidden for every kind; only the jump button depends on the kind.
  SetActive(takeFlightButton, false);
  SetActive(landButton, false);
}

void PlayerLooks::SetMale() { ApplyGenderLook(false); }
void PlayerLooks::SetFemale() { ApplyGenderLook(true); }

// The index is stored even when there is no kind or stage to dress. The gender scale goes on the
// model, apart from the level scale that SetStatsForLevel puts on the player's own transform, so
// the two multiply.
void PlayerLooks::ApplyGenderLook(bool female) {
  genderIndex = female ? 1 : 0;
  const PlayableAnimal* kind = Animal();
  const AgeLevel* age = CurrentAge();
  if (!kind || !age) return;
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->mesh = age->ageMesh;
  if (platform::GameObject* model = ModelOf(*kind))
    model->transform.SetLocalScale(female ? age->femaleScale : age->maleScale);
}

// Swaps only the texture; the material and its tint stay. The index is stored even when there is
// no material to paint.
void PlayerLooks::SetColor(int newColorIndex, const std::string& texture) {
  if (PlayableAnimal* kind = Animal(); kind && kind->dogMaterial) kind->dogMaterial->SetMainTexture(texture);
  curColorIndex = newColorIndex;
}

// The gender's difference is subtracted from each channel: red 0.8 with a difference of 0.1 gives
// 0.7. A gender outside the list subtracts nothing. The gender is read at the time of the call, so
// after a gender change the tint must be set again to match.
void PlayerLooks::SetTinting(const platform::Color& newColor) {
  PlayableAnimal* kind = Animal();
  if (!kind || !kind->dogMaterial) return;
  glm::vec3 d(0.0f);
  if (genderIndex >= 0 && static_cast<size_t>(genderIndex) < genderColorDifference.size())
    d = genderColorDifference[static_cast<size_t>(genderIndex)];
  // The alpha passed in is ignored: the body is always opaque.
  kind->dogMaterial->SetMainColor({newColor.r - d.x, newColor.g - d.y, newColor.b - d.z, 1.0f});
}

void PlayerLooks::SetPitch(float newPitch) {
  const AgeLevel* age = CurrentAge();
  // The stage's pitch counts as an offset from 1 added to the request: a stage pitch of 1.2 and a
  // request of 0.9 give 1.1. Without a stage the request is used as it is.
  const float pitch = (age ? age->audioPitch : 1.0f) - 1.0f + newPitch;
  for (const auto* source : {&myAudio, &howlGrowlAudio, &eatingLoop}) {
    if (platform::AudioSource* a = source->Get()) a->SetPitch(pitch);
  }
}

void PlayerLooks::SetStatsForLevel(int level) {
  curLevel = level;
  Locomotion().CalculateRunSpeed();
  // The camera rises with the level and has no upper limit here: level 45 gives 45 / 225 + 1 = 1.2
  // times the stage's height. The cast to float keeps the division from dropping the fraction.
  if (const AgeLevel* age = CurrentAge())
    SetCameraHeight(age->cameraOffsetY * (static_cast<float>(curLevel) / 225.0f + 1.0f));
  // Growth with level, on top of the model's own gender scale.
  const float s = std::clamp(static_cast<float>(level - 1) / 175.0f + 1.0f, 1.0f, 1.4f);
  // Level 1 gives 1.0, level 36 gives 35 / 175 + 1 = 1.2, and from level 71 on the scale stays at
  // 1.4. Levels below 1 are held at 1.0.
  transform.SetLocalScale(s);
}

void PlayerLooks::LeveledUp() {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(thrashClipName, 0.5f);
  SetActive(levelUpParticleEffect, true);
  Combat().CalculateAttackDamage();
  Locomotion().StopRunning();
  // The delayed call is made by name, so this string must stay in step with the name the face
  // knows it by.
  Face().Invoke("ShutOffLevelUpParticles", 5.0f);
}

void PlayerLooks::ShutOffLevelUpParticles() { SetActive(levelUpParticleEffect, false); }

float PlayerLooks::GetHealthMod() const {
  const PlayableAnimal* kind = Animal();
  return kind ? kind->healthModifier : 1.0f;
}

// ---- selection preview ----

platform::GameObject* PlayerLooks::GetAnimalObject(int kindIndex) {
  // For the current kind in first-person, the camera hangs under the model's mouth and the
  // renderer is off. The camera is let go first so that a copy of the model does not bring it
  // along.
  PlayableAnimal* kind = AnimalAt(kindIndex);
  if (!kind) return nullptr;
  if (Locomotion().isPOV && kindIndex == curAnimalIndex) {
    // The preview copies a visible model; first-person comes back right after.
    if (camera::ChaseCamera* cam = myCamController.Get()) cam->transform.SetParent(nullptr);
    SetRendererVisible(*kind, true);
    // The delay is only 0.01 seconds, so the caller must take its copy at once, before the model
    // is hidden again.
    Face().Invoke("POVCamera", 0.01f);
  }
  return ModelOf(*kind);
}

// The preview uses the first stage's mesh, whatever age the player has; a kind without stages
// gives an empty name.
std::string PlayerLooks::GetAnimalMesh(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind && !kind->ageLevels.empty() ? kind->ageLevels.front().ageMesh : std::string();
}

// Hands out the kind's own material, not a copy, so a later SetColor or SetTinting on that kind
// shows wherever it is used.
std::shared_ptr<platform::Material> PlayerLooks::GetAnimalMaterial(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->dogMaterial : nullptr;
}

float PlayerLooks::GetAnimalSize(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->previewScale : 0.0f;
}

glm::vec3 PlayerLooks::GetAnimalOffset(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->previewOffset : glm::vec3(0.0f);
}

std::string PlayerLooks::GetAnimalName(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->name : std::string();
}

void PlayerLooks::SetNormalMat() {
  PlayableAnimal* kind = Animal();
  if (!kind) return;
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->sharedMaterial = kind->dogMaterial;
}

// Only the renderer's material is swapped. The kind's own material is left alone, so colour or
// tint changes made meanwhile appear once SetNormalMat puts it back.
void PlayerLooks::SetHeatMat(const std::shared_ptr<platform::Material>& heatMaterial) {
  PlayableAnimal* kind = Animal();
  if (!kind) return;
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->sharedMaterial = heatMaterial;
}

// Switches the renderer and not the whole model, so the object stays active and its mouth can
// still carry the first-person camera.
void PlayerLooks::SetRendererVisible(PlayableAnimal& kind, bool visible) {
  if (platform::SkinnedMeshRenderer* r = kind.dogRenderer.Get()) r->SetEnabled(visible);
}

void PlayerLooks::PutCameraInMouth(const PlayableAnimal& kind) {
  camera::ChaseCamera* cam = myCamController.Get();
  platform::GameObject* mouth = kind.mouthTreatPosition.Get();
  if (!cam || !mouth) return;
  // The parent comes first because the position and angles below are relative to it; zero places
  // the camera exactly at the mouth.
  cam->transform.SetParent(&mouth->transform, false);
  cam->transform.SetLocalPosition(glm::vec3(0.0f));
  cam->transform.SetLocalEulerAngles({0.0f, 270.0f, 270.0f});
}

void PlayerLooks::SetCameraHeight(float height) {
  if (camera::ChaseCamera* cam = myCamController.Get()) {
    // Current and target heights are written together, so no difference is left between them.
    cam->curYOffset = height;
    cam->targetOffset.y = height;
  }
}

// The clips and names that SetDog takes from the kind's sounds are not listed, since they are
// refilled with each change of animal.
void PlayerLooks::Describe(platform::FieldList<PlayerLooks>& f) {
  using P = PlayerLooks;
  f.Add("myPlayableAnimals", &P::myPlayableAnimals);
  f.Add("genderColorDifference", &P::genderColorDifference);
  f.Add("myTransform", &P::myTransform);
  f.Add("myRigidbody", &P::myRigidbody);
  f.Add("myAudio", &P::myAudio);
  f.Add("howlGrowlAudio", &P::howlGrowlAudio);
  f.Add("eatingLoop", &P::eatingLoop);
  f.Add("bodyCollider", &P::bodyCollider);
  f.Add("mouthCollider", &P::mouthCollider);
  f.Add("swimCollider", &P::swimCollider);
  f.Add("submergedCollider", &P::submergedCollider);
  f.Add("extraGravityForce", &P::extraGravityForce);
  f.Add("levelUpParticleEffect", &P::levelUpParticleEffect);
  f.Add("jumpButton", &P::jumpButton);
  f.Add("takeFlightButton", &P::takeFlightButton);
  f.Add("landButton", &P::landButton);
  f.Add("myCamController", &P::myCamController);
  f.Add("walkClipName", &P::walkClipName);
  f.Add("runClipName", &P::runClipName);
  f.Add("walkBackwardsClipName", &P::walkBackwardsClipName);
  f.Add("tailThrashClipName", &P::tailThrashClipName);
  f.Add("thrashClipName", &P::thrashClipName);
}

}  // namespace tw::player
