/*
 * Publishes the members of a growth stage and of a playable kind to a FieldList under string keys,
 * some with numeric limits. The two functions keep no state: they pass keys and member pointers,
 * and the defaults stay in the header. A kind reaches its stages through the ageLevels vector,
 * whose elements are described by the first function. The header forward-declares the engine types
 * and the sounds component, so their full definitions are included here.
 */
#include "player/playable_kind.h"

#include "platform/animation/animation.h"
#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "player/animal_sounds_script.h"

namespace tw::player {

// Scales, run speed and collider sizes have a lower limit of 0 and the pitch a range of 0 to 3.
// Offsets are left without a limit, as they may point either way.
void AgeLevel::Describe(platform::FieldList<AgeLevel>& f) {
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

// The keys are plain strings, so renaming a member does not rename its key, and a new member stays
// undescribed until it gets a line here.
void PlayableAnimal::Describe(platform::FieldList<PlayableAnimal>& f) {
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
  f.Add("ageLevels", &PlayableAnimal::ageLevels);
}

}  // namespace tw::player
