#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class Animation;
class UIFloatingText;
class CameraShake;
}  // namespace tw::platform

namespace tw::player {

// The player's animal: its body, its movement and its actions.
class PlayerController : public platform::Component {
 public:
  std::string_view TypeName() const override { return "PlayerController"; }

  // Body.
  int curAnimalIndex = 0;
  int curAgeIndex = 0;
  int genderIndex = 0;
  int colorIndex = 0;
  std::string curTexture;
  platform::Color curTint = platform::Color::White();
  float curPitch = 1.0f;
  int attackDamage = 0;

  void SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
              const std::string& texture);
  void SetTinting(const platform::Color& newColor);
  void SetStatsForLevel(int level);
  void SetPitch(float newPitch);
  float GetHealthMod() const { return 1.0f; }

  // Being hurt: wild animals' bites, projectiles and hazards.
  bool isAlive = true;
  bool canAct = true;
  bool canMove = true;
  bool isGrounded = true;
  bool isStealthed = false;
  bool carryingPrey = false;
  bool isEating = false;
  float dodgeChanceModifier = 1.0f;
  std::vector<std::string> hurtAnimationNames;
  std::string dodgeAnimationName;
  platform::Ref<platform::Animation> myAnimation;
  platform::Ref<platform::UIFloatingText> floatingText;
  platform::Ref<platform::CameraShake> cameraShake;
  platform::Ref<platform::GameObject> curObjectToEat;
  void HurtPlayer(int dmgAmount, bool isDodgeable);
  void CancelEating();

  // Movement and death.
  void OutOfEnergy() {}
  void PlayerKilled() {}
  void ResetState() {}
};

}  // namespace tw::player
