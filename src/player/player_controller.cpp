/*
 * Turns the player into a chosen kind and growth stage and works out the numbers that follow from
 * them. SetDog does the switch: it checks the indices, swaps models, copies sounds and clip names,
 * stores the choice, then applies colliders, physics, gender look and camera. Level and stat
 * setters build on what it leaves behind: CalculateRunSpeed adds to dogSpeed and
 * CalculateAttackDamage multiplies by the kind's factor, so they need to run again after a switch.
 * The preview getters read the same kind list by index and leave the choice alone. Lookups go
 * through AnimalAt and CurrentAge, whose null makes callers skip the step or use a neutral value.
 */
#include "player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"
#include "platform/effects/camera_shake.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_floating_text.h"
#include "player/animal_sounds_script.h"

namespace tw::player {
namespace {

// A reference that resolves to nothing is skipped, so a button or effect absent from the scene
// needs no check by the caller.
void SetActive(const platform::Ref<platform::GameObject>& o, bool active) {
  if (platform::GameObject* g = o.Get()) g->SetActive(active);
}

// The model is the object that carries the kind's Animation component; showing, moving and scaling
// a kind act on that object.
platform::GameObject* ModelOf(const PlayerController::PlayableAnimal& kind) {
  platform::Animation* body = kind.animationBody.Get();
  return body ? &body->gameObject : nullptr;
}

// A body without this clip has no state for it, and the speed is dropped.
void SetStateSpeed(platform::Animation& body, const std::string& clip, float speed) {
  if (platform::AnimationState* state = body.State(clip)) state->speed = speed;
}

}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

// The table is built on the first call and then shared by all players. Its strings are the names
// Invoke is given, such as "POVCamera" in GetAnimalObject, so a renamed entry must be renamed
// there too.
const platform::MethodTable& PlayerController::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("ShutOffLevelUpParticles", &PlayerController::ShutOffLevelUpParticles);
    t.Add("POVCamera", &PlayerController::POVCamera);
    t.Add("SetMale", &PlayerController::SetMale);
    t.Add("SetFemale", &PlayerController::SetFemale);
    t.Add("LeveledUp", &PlayerController::LeveledUp);
    t.Add("SetNormalMat", &PlayerController::SetNormalMat);
    AddLocomotionMethods(t);
    AddActionMethods(t);
  });
  return table;
}

// Indices come from storage and scene data: outside the lists they read as none.
PlayerController::PlayableAnimal* PlayerController::AnimalAt(int index) {
  // With three kinds, 2 gives the last one while 3 and -1 give null. The pointer leads into the
  // vector, so it goes stale once kinds are added or removed.
  if (index < 0 || static_cast<size_t>(index) >= myPlayableAnimals.size()) return nullptr;
  return &myPlayableAnimals[static_cast<size_t>(index)];
}

const PlayerController::PlayableAnimal* PlayerController::AnimalAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= myPlayableAnimals.size()) return nullptr;
  return &myPlayableAnimals[static_cast<size_t>(index)];
}

// The age is checked against the stage list of the kind in use, since lists may differ in length:
// stage 3 can exist for one kind and be null for another.
const PlayerController::AgeLevel* PlayerController::CurrentAge() const {
  const PlayableAnimal* kind = Animal();
  if (!kind || curAgeIndex < 0 || static_cast<size_t>(curAgeIndex) >= kind->ageLevels.size()) return nullptr;
  return &kind->ageLevels[static_cast<size_t>(curAgeIndex)];
}

// ---- body ----

void PlayerController::SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
                              const std::string& texture) {
  // The indices come from the save store: one outside the kind list or the stage list reads as 0.
  if (!AnimalAt(newAnimalIndex)) newAnimalIndex = 0;
  // Looked up again because the index may just have fallen back to 0. It is still null when the
  // kind list is empty.
  PlayableAnimal* kind = AnimalAt(newAnimalIndex);
  if (!kind || newAgeIndex < 0 || static_cast<size_t>(newAgeIndex) >= kind->ageLevels.size()) newAgeIndex = 0;

  // 1-2. Let go of prey; the old model is seen again if first-person hid it.
  ReleasePrey();
  // Animal() still returns the old kind here; once the new index is stored, the old renderer could
  // no longer be reached this way.
  if (isPOV) {
    if (PlayableAnimal* old = Animal()) SetRendererVisible(*old, true);
  }

  // 3. Show the new kind's model, take its sounds and names, hide the old one.
  if (kind) {
    if (platform::GameObject* model = ModelOf(*kind)) model->SetActive(true);
    // The clips and names are copied into the player's own fields, so code that plays them need
    // not ask which kind is in use. A kind without a sounds component leaves those fields as they
    // were.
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
      // The loop source holds its own clip, so changing chewSoundClip alone would leave it on the
      // old sound.
      if (platform::AudioSource* loop = eatingLoop.Get()) loop->clip = chewSoundClip;
    }
  }
  // When only the stage, gender or colour changes, old and new model are the same object, and
  // hiding it would undo the step above.
  if (newAnimalIndex != curAnimalIndex) {
    if (PlayableAnimal* old = Animal()) {
      if (platform::GameObject* model = ModelOf(*old)) model->SetActive(false);
    }
  }

  // 4. The choice itself.
  curAnimalIndex = newAnimalIndex;
  curAgeIndex = newAgeIndex;
  genderIndex = newGenderIndex;
  curColorIndex = newColorIndex;
  // With an empty kind list the choice is stored, but there is no body to apply it to.
  if (!kind) return;
  animationBody = kind->animationBody;
  // Must follow the stored indices, which CurrentAge reads. The age index was checked above, so
  // null here means the kind has no stages at all.
  const AgeLevel* age = CurrentAge();

  // 5. Texture and material.
  if (kind->dogMaterial) kind->dogMaterial->SetMainTexture(texture);
  // Also ends a heat look: a renderer still holding the material from SetHeatMat gets the kind's
  // own one back.
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->sharedMaterial = kind->dogMaterial;

  // 6-7. Thrust and animation speeds.
  if (age) dogSpeed = age->runSpeed;
  // Speeds belong to the animation states of this body, so they are set again at each switch. The
  // backwards walk has one fixed speed for all stages.
  if (platform::Animation* body = animationBody.Get()) {
    if (kind->canWalk && age) {
      SetStateSpeed(*body, walkClipName, age->walkAnimationSpeed);
      SetStateSpeed(*body, runClipName, age->runAnimationSpeed);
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
      // Lifting the centre by the radius puts the underside of a lying capsule at height 0: radius
      // 0.3 gives centre 0.3, and 0.3 - 0.3 = 0.
      b->center = {0.0f, age->colliderRadius, 0.0f};
    }
    // Only x moves with the stage; y and z stay as they were.
    if (platform::CapsuleCollider* m = mouthCollider.Get()) m->center.x = age->attackHitBoxOffset;
  }

  // 11. Gender look.
  if (genderIndex != 0) {
    // Any index but 0 counts as female, and ApplyGenderLook writes it back as 1, so a stored 2
    // becomes 1.
    SetFemale();
  } else {
    SetMale();
  }

  // 12-14. Extra gravity, water detectors, body physics.
  if (platform::ConstantForce* g = extraGravityForce.Get()) g->SetEnabled(kind->keepGrounded);
  if (age) {
    const glm::vec3 detector(0.0f, age->swimColliderOffsetY, 0.0f);
    if (platform::SphereCollider* s = swimCollider.Get()) s->center = detector;
    if (platform::SphereCollider* s = submergedCollider.Get()) s->center = detector;
  }
  if (platform::Rigidbody* body = myRigidbody.Get()) {
    body->mass = kind->rigidbodyMass;
    body->drag = kind->rigidbodyDrag;
  }

  // 15. No sprint carries over into the new body.
  StopRunning();

  // 16. Camera: in the mouth for first-person, else at the stage's height.
  if (isPOV) {
    // Step 2 showed the old renderer again; now the new one is hidden, because the camera is about
    // to sit inside its mouth.
    SetRendererVisible(*kind, false);
    PutCameraInMouth(*kind);
  } else {
    SetRendererVisible(*kind, true);
    // This is the plain stage height. SetStatsForLevel puts the level's share on top, so it has to
    // run after SetDog.
    if (age) SetCameraHeight(age->cameraOffsetY);
  }

  // 17. Buttons of the kind's abilities.
  SetActive(jumpButton, kind->canJump);
  // Flight and landing buttons start hidden even for a kind that can fly.
  SetActive(takeFlightButton, false);
  SetActive(landButton, false);
}

void PlayerController::SetMale() { ApplyGenderLook(false); }
void PlayerController::SetFemale() { ApplyGenderLook(true); }

// The index is stored before the checks, so the choice holds even when there is no body to show
// it. Both genders share the stage's mesh and differ in scale, which goes on the model and leaves
// the player's own transform free for growth by level.
void PlayerController::ApplyGenderLook(bool female) {
  genderIndex = female ? 1 : 0;
  const PlayableAnimal* kind = Animal();
  const AgeLevel* age = CurrentAge();
  if (!kind || !age) return;
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->mesh = age->ageMesh;
  if (platform::GameObject* model = ModelOf(*kind))
    model->transform.SetLocalScale(female ? age->femaleScale : age->maleScale);
}

// The index is stored even without a kind or material; the texture is set only when both exist.
void PlayerController::SetColor(int newColorIndex, const std::string& texture) {
  if (PlayableAnimal* kind = Animal(); kind && kind->dogMaterial) kind->dogMaterial->SetMainTexture(texture);
  curColorIndex = newColorIndex;
}

// The gender's difference is subtracted from each channel: red 0.8 with a difference of 0.1 gives
// 0.7. A gender without an entry in the list leaves the colour as passed.
void PlayerController::SetTinting(const platform::Color& newColor) {
  PlayableAnimal* kind = Animal();
  if (!kind || !kind->dogMaterial) return;
  glm::vec3 d(0.0f);
  if (genderIndex >= 0 && static_cast<size_t>(genderIndex) < genderColorDifference.size())
    d = genderColorDifference[static_cast<size_t>(genderIndex)];
  // The alpha passed in is ignored: the body is always opaque.
  kind->dogMaterial->SetMainColor({newColor.r - d.x, newColor.g - d.y, newColor.b - d.z, 1.0f});
}

void PlayerController::SetPitch(float newPitch) {
  const AgeLevel* age = CurrentAge();
  const float pitch = (age ? age->audioPitch : 1.0f) - 1.0f + newPitch;
  for (const auto* source : {&myAudio, &howlGrowlAudio, &eatingLoop}) {
    if (platform::AudioSource* a = source->Get()) a->SetPitch(pitch);
  }
}

// The level is stored first because CalculateRunSpeed reads it. Attack damage is not touched here;
// LeveledUp recomputes it.
void PlayerController::SetStatsForLevel(int level) {
  curLevel = level;
  CalculateRunSpeed();
  // At level 45 the factor is 45 / 225 + 1 = 1.2, so a stage height of 0.6 becomes 0.72. Unlike
  // the body scale below, it has no upper limit.
  if (const AgeLevel* age = CurrentAge())
    SetCameraHeight(age->cameraOffsetY * (static_cast<float>(curLevel) / 225.0f + 1.0f));
  // Growth with level, on top of the model's own gender scale.
  const float s = std::clamp(static_cast<float>(level - 1) / 175.0f + 1.0f, 1.0f, 1.4f);
  // Level 36 gives 35 / 175 + 1 = 1.2. The limit of 1.4 is reached at level 71, and levels below 1
  // stay at 1.
  transform.SetLocalScale(s);
}

// Reads curLevel through CalculateAttackDamage, so SetStatsForLevel must have stored the new level
// first. The effect is switched off five seconds later by a delayed call.
void PlayerController::LeveledUp() {
  if (platform::Animation* body = animationBody.Get()) body->CrossFade(thrashClipName, 0.5f);
  SetActive(levelUpParticleEffect, true);
  CalculateAttackDamage();
  StopRunning();
  Invoke("ShutOffLevelUpParticles", 5.0f);
}

void PlayerController::ShutOffLevelUpParticles() { SetActive(levelUpParticleEffect, false); }

// The first stat is not read. A stat2 of 20 gives damage 20 / 100 + 1 = 1.2, and stat3 drives
// attack speed and run speed alike. The last is divided by 10, so 5 already gives 1.5 for both
// crit and dodge. Values set earlier by the single setters are replaced, not added to.
void PlayerController::UpdateStatBoosters(int /*stat1*/, int stat2, int stat3, int stat4) {
  attackDamageModifier = static_cast<float>(stat2) / 100.0f + 1.0f;
  attackSpeedModifier = runSpeedModifier = static_cast<float>(stat3) / 100.0f + 1.0f;
  critChanceModifier = dodgeChanceModifier = static_cast<float>(stat4) / 10.0f + 1.0f;
  // The lines above wrote plain values without rage, so RebaseRage has to come after them and
  // before the damage is computed from the result.
  RebaseRage(attackDamageModifier, nonRageAtkModifier, rageAtkFactor_);
  RebaseRage(attackSpeedModifier, nonRageAtkSpeedModifier, rageAtkSpeedFactor_);
  RebaseRage(runSpeedModifier, nonRageRunSpeedModifier, rageRunFactor_);
  CalculateAttackDamage();
}

// The buff setters leave attackDamage alone; the next level-up or stat change recomputes it.
void PlayerController::SetAttackDamageModifier(float level, float divider) {
  // Level 5 with divider 20 gives 1.25. The divider must not be zero.
  attackDamageModifier = level / divider + 1.0f;
  RebaseRage(attackDamageModifier, nonRageAtkModifier, rageAtkFactor_);
}
void PlayerController::SetAttackSpeed(float level, float divider) {
  attackSpeedModifier = level / divider + 1.0f;
  RebaseRage(attackSpeedModifier, nonRageAtkSpeedModifier, rageAtkSpeedFactor_);
}
void PlayerController::SetRunSpeedModifier(float level, float divider) {
  runSpeedModifier = level / divider + 1.0f;
  RebaseRage(runSpeedModifier, nonRageRunSpeedModifier, rageRunFactor_);
}
// No rage step here: rage keeps a base for damage, attack speed and run speed, but not for crit
// chance.
void PlayerController::SetCritChance(float level, float divider) {
  critChanceModifier = level / divider + 1.0f;
}

void PlayerController::SetLifeSteal(bool active, int strength) {
  lifeStealActive = active;
  lifeStealEffectStrength = strength;
}

// The cast drops the fraction. With both modifiers at 1, level 1 gives 2.5 and so 2, level 3 gives
// 2.5 * 1.4 = 3.5 and so 3, and level 6 gives 2.5 * 2 = 5.
void PlayerController::CalculateAttackDamage() {
  const PlayableAnimal* kind = Animal();
  const float kindFactor = kind ? kind->attackModifier : 1.0f;
  const float levelFactor = static_cast<float>(curLevel - 1) / 5.0f + 1.0f;
  attackDamage = static_cast<int>(attackDamageModifier * 2.5f * kindFactor * levelFactor);
}

float PlayerController::GetHealthMod() const {
  const PlayableAnimal* kind = Animal();
  return kind ? kind->healthModifier : 1.0f;
}

// ---- selection preview ----

platform::GameObject* PlayerController::GetAnimalObject(int kindIndex) {
  PlayableAnimal* kind = AnimalAt(kindIndex);
  if (!kind) return nullptr;
  // First-person hides only the kind in use, so other kinds are returned as they are.
  if (isPOV && kindIndex == curAnimalIndex) {
    // The preview copies a visible model; first-person comes back right after.
    if (camera::ChaseCamera* cam = myCamController.Get()) cam->transform.SetParent(nullptr);
    SetRendererVisible(*kind, true);
    // The short delay gives the caller time to copy the model; a caller that waits longer may find
    // it hidden again.
    Invoke("POVCamera", 0.01f);
  }
  return ModelOf(*kind);
}

// Takes the first stage whatever the player's current one is. An unknown kind or one without
// stages gives an empty string.
std::string PlayerController::GetAnimalMesh(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind && !kind->ageLevels.empty() ? kind->ageLevels.front().ageMesh : std::string();
}

// This is the kind's own material, not a copy: a change made to it also shows on the player if
// that kind is in use.
std::shared_ptr<platform::Material> PlayerController::GetAnimalMaterial(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->dogMaterial : nullptr;
}

// An unknown kind gives 0, not the neutral 1 that GetHealthMod uses.
float PlayerController::GetAnimalSize(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->previewScale : 0.0f;
}

glm::vec3 PlayerController::GetAnimalOffset(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->previewOffset : glm::vec3(0.0f);
}

std::string PlayerController::GetAnimalName(int kindIndex) const {
  const PlayableAnimal* kind = AnimalAt(kindIndex);
  return kind ? kind->name : std::string();
}

void PlayerController::SetNormalMat() {
  PlayableAnimal* kind = Animal();
  if (!kind) return;
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->sharedMaterial = kind->dogMaterial;
}

// Swaps only what the renderer points to. dogMaterial stays untouched, so SetNormalMat can put it
// back, and a colour or tint set meanwhile appears then.
void PlayerController::SetHeatMat(const std::shared_ptr<platform::Material>& heatMaterial) {
  PlayableAnimal* kind = Animal();
  if (!kind) return;
  if (platform::SkinnedMeshRenderer* r = kind->dogRenderer.Get()) r->sharedMaterial = heatMaterial;
}

// Switches the renderer and not the model object, which stays active with the mouth the camera
// hangs from.
void PlayerController::SetRendererVisible(PlayableAnimal& kind, bool visible) {
  if (platform::SkinnedMeshRenderer* r = kind.dogRenderer.Get()) r->SetEnabled(visible);
}

void PlayerController::PutCameraInMouth(const PlayableAnimal& kind) {
  camera::ChaseCamera* cam = myCamController.Get();
  platform::GameObject* mouth = kind.mouthTreatPosition.Get();
  if (!cam || !mouth) return;
  // Parenting comes first because the position and angles below are relative to the mouth. The
  // fixed turn is measured from the mouth's axes, so a model with other axes there would need
  // another one.
  cam->transform.SetParent(&mouth->transform, false);
  cam->transform.SetLocalPosition(glm::vec3(0.0f));
  cam->transform.SetLocalEulerAngles({0.0f, 270.0f, 270.0f});
}

// Both the current offset and the target are written, so the two agree at once.
void PlayerController::SetCameraHeight(float height) {
  if (camera::ChaseCamera* cam = myCamController.Get()) {
    cam->curYOffset = height;
    cam->targetOffset.y = height;
  }
}

// ---- locomotion ----

void PlayerController::CalculateRunSpeed() {
  // The level adds to the stage's speed instead of multiplying it: dogSpeed 1 at level 51 gives 1
  // + 0.5 = 1.5. The bonus stops at 0.9, reached at level 91. runSpeedModifier is not part of this
  // value.
  forceMultiplier = dogSpeed + std::clamp(static_cast<float>(curLevel - 1) / 100.0f, 0.0f, 0.9f);
}

// ---- scene data ----

void PlayerController::AgeLevel::Describe(platform::FieldList<AgeLevel>& f) {
  // The strings are the names scene data uses for these fields; a changed string no longer matches
  // data already written.
  f.Add("ageMesh", &AgeLevel::ageMesh);
  f.Add("maleScale", &AgeLevel::maleScale).Min(0);
  f.Add("femaleScale", &AgeLevel::femaleScale).Min(0);
  f.Add("walkAnimationSpeed", &AgeLevel::walkAnimationSpeed);
  f.Add("runAnimationSpeed", &AgeLevel::runAnimationSpeed);
  f.Add("runSpeed", &AgeLevel::runSpeed).Min(0);
  f.Add("cameraOffsetY", &AgeLevel::cameraOffsetY);
  f.Add("swimColliderOffsetY", &AgeLevel::swimColliderOffsetY);
  f.Add("attackHitBoxOffset", &AgeLevel::attackHitBoxOffset);
  f.Add("meshPosition", &AgeLevel::meshPosition);
  f.Add("colliderLength", &AgeLevel::colliderLength).Min(0);
  f.Add("colliderRadius", &AgeLevel::colliderRadius).Min(0);
  f.Add("audioPitch", &AgeLevel::audioPitch).Range(0, 3);
}

void PlayerController::PlayableAnimal::Describe(platform::FieldList<PlayableAnimal>& f) {
  f.Add("name", &PlayableAnimal::name);
  f.Add("animationBody", &PlayableAnimal::animationBody);
  f.Add("animalsSounds", &PlayableAnimal::animalsSounds);
  f.Add("middleBodyTransform", &PlayableAnimal::middleBodyTransform);
  f.Add("neckTransform", &PlayableAnimal::neckTransform);
  f.Add("mouthTreatPosition", &PlayableAnimal::mouthTreatPosition);
  f.Add("babyHoldPosition", &PlayableAnimal::babyHoldPosition);
  f.Add("dogRenderer", &PlayableAnimal::dogRenderer);
  f.Add("dogMaterial", &PlayableAnimal::dogMaterial);
  f.Add("bodyShape", &PlayableAnimal::bodyShape);
  f.Add("colorSwatches", &PlayableAnimal::colorSwatches);
  f.Add("healthModifier", &PlayableAnimal::healthModifier).Min(0);
  f.Add("attackModifier", &PlayableAnimal::attackModifier).Min(0);
  f.Add("canWalk", &PlayableAnimal::canWalk);
  f.Add("canFly", &PlayableAnimal::canFly);
  f.Add("canSwim", &PlayableAnimal::canSwim);
  f.Add("canSwimUnderwater", &PlayableAnimal::canSwimUnderwater);
  f.Add("canJump", &PlayableAnimal::canJump);
  f.Add("isCarnivore", &PlayableAnimal::isCarnivore);
  f.Add("keepGrounded", &PlayableAnimal::keepGrounded);
  f.Add("knockbackPounce", &PlayableAnimal::knockbackPounce);
  f.Add("rigidbodyMass", &PlayableAnimal::rigidbodyMass).Min(0);
  f.Add("rigidbodyDrag", &PlayableAnimal::rigidbodyDrag).Min(0);
  f.Add("previewScale", &PlayableAnimal::previewScale).Min(0);
  f.Add("previewOffset", &PlayableAnimal::previewOffset);
  // Each entry is described in turn by AgeLevel::Describe, so a new stage field is added there.
  f.Add("ageLevels", &PlayableAnimal::ageLevels);
}

// Lists what the scene supplies for the body section. What SetDog derives, such as animationBody,
// dogSpeed and the copied clips, is left out here because each switch writes it.
void PlayerController::Describe(platform::FieldList<PlayerController>& f) {
  f.Add("myPlayableAnimals", &PlayerController::myPlayableAnimals);
  f.Add("genderColorDifference", &PlayerController::genderColorDifference);
  f.Add("myTransform", &PlayerController::myTransform);
  f.Add("myRigidbody", &PlayerController::myRigidbody);
  f.Add("myAudio", &PlayerController::myAudio);
  f.Add("howlGrowlAudio", &PlayerController::howlGrowlAudio);
  f.Add("eatingLoop", &PlayerController::eatingLoop);
  f.Add("bodyCollider", &PlayerController::bodyCollider);
  f.Add("mouthCollider", &PlayerController::mouthCollider);
  f.Add("swimCollider", &PlayerController::swimCollider);
  f.Add("submergedCollider", &PlayerController::submergedCollider);
  f.Add("extraGravityForce", &PlayerController::extraGravityForce);
  f.Add("levelUpParticleEffect", &PlayerController::levelUpParticleEffect);
  f.Add("jumpButton", &PlayerController::jumpButton);
  f.Add("takeFlightButton", &PlayerController::takeFlightButton);
  f.Add("landButton", &PlayerController::landButton);
  f.Add("myCamController", &PlayerController::myCamController);
  f.Add("walkClipName", &PlayerController::walkClipName);
  f.Add("runClipName", &PlayerController::runClipName);
  f.Add("walkBackwardsClipName", &PlayerController::walkBackwardsClipName);
  f.Add("tailThrashClipName", &PlayerController::tailThrashClipName);
  f.Add("thrashClipName", &PlayerController::thrashClipName);
  DescribeLocomotion(f);
  DescribeActions(f);
}

}  // namespace tw::player
