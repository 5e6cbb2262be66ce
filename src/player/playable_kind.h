#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class Material;
class SkinnedMeshRenderer;
}  // namespace tw::platform

namespace tw::player {

class AnimalSoundsScript;

// One growth stage of a kind: mesh, scale, colliders, camera height, animation speeds, voice.
struct AgeLevel {
  static void Describe(platform::FieldList<AgeLevel>& fields);
  std::string ageMesh;  // the procedural body the renderer builds for this stage
  float maleScale = 1.0f;
  float femaleScale = 1.0f;
  float walkAnimationSpeed = 2.0f;
  float runAnimationSpeed = 1.5f;
  float runSpeed = 1.0f;
  float cameraOffsetY = 0.6f;
  float swimColliderOffsetY = 0.0f;
  float attackHitBoxOffset = 0.5f;
  glm::vec3 meshPosition{0.0f};
  float colliderLength = 0.5f;
  float colliderRadius = 0.5f;
  float audioPitch = 1.0f;
};

// A playable kind: its model, sounds, bones, physics values, abilities and growth stages.
struct PlayableAnimal {
  static void Describe(platform::FieldList<PlayableAnimal>& fields);
  std::string name;
  platform::Ref<platform::Animation> animationBody;
  platform::Ref<AnimalSoundsScript> animalsSounds;
  platform::Ref<platform::GameObject> middleBodyTransform;
  platform::Ref<platform::GameObject> neckTransform;
  platform::Ref<platform::GameObject> mouthTreatPosition;
  platform::Ref<platform::GameObject> babyHoldPosition;
  platform::Ref<platform::SkinnedMeshRenderer> dogRenderer;
  std::shared_ptr<platform::Material> dogMaterial;
  // Procedural look: the body shape and the base colour each texture (colour index) stands for.
  std::string bodyShape;
  std::vector<platform::Color> colorSwatches;
  float healthModifier = 1.0f;
  float attackModifier = 1.0f;
  bool canWalk = true;
  bool canFly = true;
  bool canSwim = true;
  bool canSwimUnderwater = true;
  bool canJump = true;
  bool isCarnivore = true;
  bool keepGrounded = true;
  bool knockbackPounce = false;
  float rigidbodyMass = 1.0f;
  float rigidbodyDrag = 0.0f;
  float previewScale = 0.02f;
  glm::vec3 previewOffset{0.0f};
  std::vector<AgeLevel> ageLevels;
};

}  // namespace tw::player
