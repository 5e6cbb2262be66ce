/*
 * Links a wild animal's components to the systems that steer it. PerimeterDetectionScript passes
 * in the colliders that enter and leave, EnemyIdleBehavior reports flight and water, and Pools
 * reads enemyIndex and myEnemyType to find the record an animal goes back to. Pools also calls
 * TurnOffAllBehaviors before it puts an animal away, and enables only the idle behaviour when
 * handing it out again. The references to other objects may be empty, so each user tests them
 * first.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "wildlife/clip_entry.h"

namespace tw::platform {
template <class T>
class FieldList;
class Rigidbody;
class Renderer;
class Animation;
class AudioSource;
class Material;
class Collider;
class SmoothLookAt;
}  // namespace tw::platform

namespace tw::player {
class PlayerController;
}

namespace tw::wildlife {

class EnemyIdleBehavior;
class EnemyEvasiveBehavior;
class EnemyAggressiveScript;
class ProximityEnemySpawner;

// The switchboard of a wild animal: which of its three behaviours runs, its look, and keeping it
// on the ground, on the surface or under it.
class EnemyBehaviorController : public platform::Component {
 public:
  // Pools::RecordOf also reads this type to pick a list: fish belongs to humanEnemiesList, the
  // other values to forestAnimalList. Changing an animal's type while it is out would send it back
  // to a different list.
  enum class EnemyType { forestAnimal = 0, fish = 1, crocodile = 2, babyenemy = 3, human = 4 };
  enum class BehaveType { Aggressive = 0, Neutral = 1, Evasive = 2 };

  static void Describe(platform::FieldList<EnemyBehaviorController>& fields);
  std::string_view TypeName() const override { return "EnemyBehaviorController"; }
  const platform::MethodTable& Methods() const override;
  static std::string_view EnemyTypeName(EnemyType type);

  platform::Transform* myTransform = nullptr;
  platform::Ref<platform::Rigidbody> myRigidbody;
  platform::Ref<platform::Renderer> myRenderer;
  BehaveType myBehavior = BehaveType::Neutral;
  platform::Ref<EnemyIdleBehavior> myIdleBehavior;
  platform::Ref<EnemyAggressiveScript> myAgressiveBehavior;
  platform::Ref<EnemyEvasiveBehavior> myEvasiveBehavior;
  std::vector<std::string> aggrivatedSounds;
  platform::Ref<player::PlayerController> playerScript;
  // Position of this animal's record in its pool list. A negative or too large value finds no
  // record, and a returned animal is then deactivated without going back into a pool.
  int enemyIndex = 0;
  bool canFly = false;
  EnemyType myEnemyType = EnemyType::forestAnimal;
  std::vector<std::string> myMaterials;
  int myMatIndex = 0;
  float animalHeight = 1.0f;
  platform::Ref<platform::GameObject> playerTransform;
  platform::Ref<platform::Animation> myAnimation;
  std::vector<platform::Ref<platform::GameObject>> myBodies;
  std::vector<std::string> genderMeshes;
  int genderIndex = 0;
  int ageIndex = 0;
  std::vector<platform::Ref<platform::GameObject>> myPackDinos;
  bool isGrabbed = false;
  platform::Ref<platform::GameObject> myCarrier;
  bool isInDen = false;
  // The spawner that holds this animal in its group; none while pooled or once taken away.
  platform::Ref<ProximityEnemySpawner> owningSpawner;
  bool isGrounded = true;
  bool handlePositioning = true;
  int rayLayerMask = -1;
  platform::Ref<platform::GameObject> avoidanceRayTransform;
  platform::RaycastHit hit;
  float rayLength = 2.0f;
  std::string swimAnimationName;
  // EnemyIdleBehavior keeps an isInWater of its own and passes changes on through SetWaterState,
  // so a change to one field alone lets the two drift apart.
  bool isInWater = false;

  // Scene data the engine's own loaders do not carry yet: the clips and sounds of this animal.
  std::vector<ClipEntry> animationClips;
  std::vector<ClipEntry> soundClips;

  void SetInitialParameters(const glm::vec3& newPos,
                            const std::vector<platform::Ref<platform::GameObject>>& newPackDinos);
  void SetAnimalHeight(float myHeight) { animalHeight = myHeight; }
  void SetCanFly(bool status) { canFly = status; }
  // PerimeterDetectionScript forwards colliders without looking at their tags, so sorting out who
  // matters has to happen on this side. The same holds for PerimeterExit.
  void PerimeterBreach(platform::Collider& colObj);
  void PerimeterExit(platform::Collider& colObj);
  void React();
  void ActivateAgressiveBehavior(bool targetIsPlayer, platform::GameObject* newTarget);
  void Flee(bool isInjured);
  void PlayAgitatedSound();
  void ReturnToBase(platform::GameObject* lookTarget);
  bool CheckIsActive() const;
  platform::GameObject* Grabbed(platform::GameObject& newCarrier);
  void Released();
  // Pools::ReturnDinosaur calls this while the animal is still active, before it cancels timers
  // and tweens and deactivates the object.
  void TurnOffAllBehaviors();
  void SetWaterState(bool inWaterState);
  void HandleConstantPositioning();

  bool IsDead() const;
  // Alive and neither fighting nor fleeing.
  bool IsIdle() const;
  // Plays one random clip of a list once, unless the source already plays.
  void PlayRandomSound(const std::vector<std::string>& sounds);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CacheReferences();
  void ChooseLook();
  platform::Collider* BodyCollider() const;
  void SetLookAtEnabled(bool enabled);
  void FleeIdlePackMates();

  std::vector<std::shared_ptr<platform::Material>> materials_;
};

// Pairs each enumerator with its text. The array takes its size from the list, so a new enumerator
// compiles without a row here and is then simply absent from the table. std::pair stores the
// literals as const char*, which gives names of different lengths one element type, as std::array
// needs.
constexpr auto EnumNames(EnemyBehaviorController::EnemyType) {
  using E = EnemyBehaviorController::EnemyType;
  return std::array{std::pair{"forestAnimal", E::forestAnimal}, std::pair{"fish", E::fish},
                    std::pair{"crocodile", E::crocodile}, std::pair{"babyenemy", E::babyenemy},
                    std::pair{"human", E::human}};
}
constexpr auto EnumNames(EnemyBehaviorController::BehaveType) {
  using B = EnemyBehaviorController::BehaveType;
  return std::array{std::pair{"Aggressive", B::Aggressive}, std::pair{"Neutral", B::Neutral},
                    std::pair{"Evasive", B::Evasive}};
}

}  // namespace tw::wildlife
