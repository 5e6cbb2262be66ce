#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/physics/physics_layers.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
class Projector;
class Renderer;
}  // namespace tw::platform

namespace tw::player {
class PlayerController;
}

namespace tw::camera {

class CameraWaterDistortion;

// The orbit camera that follows the player. It sits on the main camera's object and drives its
// transform: two orbit angles around the target turned by a finger drag, a pinched distance, a
// pull-in when scenery blocks the view, and the switch of fog and caustics under water. In the
// locked style it also turns the target to its own yaw every frame, so steering the player
// means turning the orbit.
class ChaseCamera : public platform::Component {
 public:
  static void Describe(platform::FieldList<ChaseCamera>& fields);

  std::string_view TypeName() const override { return "ChaseCamera"; }
  const platform::MethodTable& Methods() const override;

  // Target and view.
  platform::Ref<platform::GameObject> target;
  std::string targetTag;
  int collisionLayers = -1;  // layer mask of what blocks the view
  bool allowRotation = true;
  bool invertX = false;
  bool invertY = false;
  bool stayBehindTarget = false;
  glm::vec2 targetOffset{0.0f};
  bool fadeObjects = false;
  float fadeDistance = 1.5f;
  std::vector<platform::Ref<platform::Renderer>> objectsToFade;

  // Orbit: x yaw, y pitch, degrees.
  glm::vec2 originRotation{0.0f};
  float returnSmoothing = 3.0f;
  float distance = 5.0f;
  float minDistance = 0.0f;
  float maxDistance = 10.0f;
  float zoomSpeed = 0.01f;
  float zoomSmoothing = 16.0f;
  bool zoomInvert = false;
  float minAngle = -90.0f;
  float maxAngle = 90.0f;
  float previous_distance = 0.0f;  // NOLINT(readability-identifier-naming): the game's name
  float wanted_distance = 0.0f;    // NOLINT(readability-identifier-naming)
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 input_rotation{0.0f};  // NOLINT(readability-identifier-naming)
  bool controllable = true;
  bool zooming = false;

  // Sounds.
  std::string volumeUpSoundClip;
  std::string volumeDownSoundClip;

  // State the player controller feeds.
  bool isInWater = false;
  float curWaterLevel = 0.0f;
  bool isOrbiting = false;
  platform::Ref<player::PlayerController> myPlayer;
  float curYOffset = 1.0f;
  bool isFreeFlight = false;
  bool isHunting = false;
  bool isGrounded = false;
  bool isExternallyRotating = false;
  bool lockedCamera = true;
  bool isPOV = false;

  // Water.
  platform::Ref<platform::Projector> causticEffects;
  platform::Ref<platform::AudioSource> lightningAudio;
  platform::Ref<platform::GameObject> waterSurfaceTransform;
  platform::Ref<platform::GameObject> underwaterBubbles;
  platform::Ref<platform::GameObject> camEnterWaterParticles;
  bool isCausticsOn = false;
  float normFogStart = 1.0f;
  float normFogEnd = 1.0f;
  bool isUnderwater = false;
  platform::Ref<CameraWaterDistortion> camWaterDistortion;

  // Whether the drag branch ran in the last orbit step (what the player reads as touch-rotating).
  bool TouchRotating() const { return touchRotating_; }

  // Operations the player controller and the settings call.
  void ExternallyEditRotation(float pitchDelta, float yawDelta);
  void SetFreeFlight(bool value);
  void SetYOffset(float value);
  void SetOrbitMode(bool value);
  void SetWaterState(bool inWater, float level);
  void SetHuntingMode(bool value) { isHunting = value; }
  void SetGrounded(bool value) { isGrounded = value; }
  void SetIsLockedOn(bool lockedOn) { allowRotation = !lockedOn; }
  void SetPOV(bool value) { isPOV = value; }
  void SetNewRotationY(float yaw) { originRotation.x = yaw; }
  void SetNewRotationX(float pitch) { originRotation.y = pitch; }
  void LockCamera();
  void FreeCamera();
  void SetCaustics(bool on);
  void TurnCausticsOn();
  void TurnCausticsOff();
  void SetUnderwater(bool state);
  void DisableEnterWaterParticles();

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The orbit step alone, for a given frame time (LateUpdate runs it with the frame's).
  void OrbitStep(float dt);

 private:
  void HandlePinch();
  bool HandleDrag();  // true when a finger turned the orbit this frame
  void ApplyHeading(bool touchRotating);
  void WrapYaw();
  float CollisionDistance(const glm::vec3& pivot, const glm::quat& pivotRotation) const;
  void PlayClick(const std::string& clip);
  void SaveInt(std::string_view key, int value);

  bool touchRotating_ = false;
};

}  // namespace tw::camera
