/*
 * Declares the state that describes the player's current animal, together with the calls that
 * change it. Plain indices select the kind, growth stage, gender, colour and element, and Animal()
 * looks up the kind afresh from curAnimalIndex on each call. The sound clips and clip names
 * further down are copies, so they go stale when the index changes until they are copied again.
 * The selection preview works from an index passed in by the caller instead.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/core/color.h"
#include "player/playable_kind.h"
#include "player/player_part.h"

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class AudioSource;
class CapsuleCollider;
class ConstantForce;
class Material;
class Rigidbody;
class SphereCollider;
}  // namespace tw::platform

namespace tw::camera {
class ChaseCamera;
}

namespace tw::player {

// The player's body and its looks: the playable kinds and the one in use, its growth stage,
// gender, colour and level, the body's parts (physics body, colliders, voices), the model, the
// sounds and clip names taken from the kind, and the selection preview.
class PlayerLooks : public PlayerPart {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  static void Describe(platform::FieldList<PlayerLooks>& fields);
  std::string_view TypeName() const override { return "PlayerLooks"; }

  std::vector<PlayableAnimal> myPlayableAnimals;
  // Position in myPlayableAnimals. Writing it directly changes what Animal() returns next, but
  // leaves the copied clips and names as they were.
  int curAnimalIndex = 0;
  int curAgeIndex = 0;
  int genderIndex = 0;
  int curColorIndex = 0;
  int curElementIndex = 0;
  float dogSpeed = 1.0f;
  // Starts at 1, while the indices above start at 0.
  int curLevel = 1;
  std::vector<glm::vec3> genderColorDifference;

  platform::Ref<platform::Animation> animationBody;
  platform::Ref<platform::GameObject> myTransform;
  platform::Ref<platform::Rigidbody> myRigidbody;
  platform::Ref<platform::AudioSource> myAudio;
  platform::Ref<platform::AudioSource> howlGrowlAudio;
  platform::Ref<platform::AudioSource> eatingLoop;
  platform::Ref<platform::CapsuleCollider> bodyCollider;
  platform::Ref<platform::CapsuleCollider> mouthCollider;
  platform::Ref<platform::SphereCollider> swimCollider;
  platform::Ref<platform::SphereCollider> submergedCollider;
  platform::Ref<platform::ConstantForce> extraGravityForce;
  platform::Ref<platform::GameObject> levelUpParticleEffect;
  platform::Ref<platform::GameObject> jumpButton;
  platform::Ref<platform::GameObject> takeFlightButton;
  platform::Ref<platform::GameObject> landButton;
  platform::Ref<camera::ChaseCamera> myCamController;

  // Copied from the kind in use.
  Clip swimSoundClip;
  Clip swimFastSoundClip;
  Clip deathSoundClip;
  // A clip is a shared pointer to const audio, so copying a kind's list shares the sounds and
  // nothing can alter them through it.
  std::vector<Clip> attackSoundClips;
  Clip chewSoundClip;
  Clip splashSoundClip;
  std::vector<std::string> idleClipNames;
  std::vector<std::string> attackClipNames;
  std::vector<std::string> hitClipNames;
  std::string pounceClipName;
  std::string snuggleAnimationName;
  std::string wrestleAnimationName;

  // Animation names every kind shares.
  std::string walkClipName = "Walk";
  std::string runClipName = "Run";
  std::string walkBackwardsClipName = "WalkBackwards";
  std::string tailThrashClipName = "TailThrash";
  std::string thrashClipName = "Thrash";

  // The kind in use and its current stage; null when the scene lists none.
  PlayableAnimal* Animal() { return AnimalAt(curAnimalIndex); }
  const PlayableAnimal* Animal() const { return AnimalAt(curAnimalIndex); }
  const AgeLevel* CurrentAge() const;
  // The kinds are held by value in a vector, so a pointer to one must not be kept across a change
  // to the size of myPlayableAnimals.
  PlayableAnimal* AnimalAt(int index);
  const PlayableAnimal* AnimalAt(int index) const;

  // Four ints in a row: kind, stage, gender, colour. Swapping two of them still compiles.
  void SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
              const std::string& texture);
  void SetMale();
  void SetFemale();
  void SetColor(int newColorIndex, const std::string& texture);
  void SetTinting(const platform::Color& newColor);
  void SetPitch(float newPitch);
  // Stores the number unchecked and refreshes nothing else.
  void SetElementIndex(int newElementIndex) { curElementIndex = newElementIndex; }
  void SetStatsForLevel(int level);
  void LeveledUp();
  void ShutOffLevelUpParticles();
  float GetHealthMod() const;
  // Selection preview.
  platform::GameObject* GetAnimalObject(int kind);
  // These take a kind index of their own, so a kind can be asked about while another is in use.
  std::string GetAnimalMesh(int kind) const;
  std::shared_ptr<platform::Material> GetAnimalMaterial(int kind) const;
  float GetAnimalSize(int kind) const;
  glm::vec3 GetAnimalOffset(int kind) const;
  std::string GetAnimalName(int kind) const;
  void SetNormalMat();
  void SetHeatMat(const std::shared_ptr<platform::Material>& heatMaterial);

  // Takes a reference, so a caller that got its kind from Animal() must rule out null first.
  void SetRendererVisible(PlayableAnimal& kind, bool visible);
  void PutCameraInMouth(const PlayableAnimal& kind);
  void SetCameraHeight(float height);

 private:
  void ApplyGenderLook(bool female);
};

}  // namespace tw::player
