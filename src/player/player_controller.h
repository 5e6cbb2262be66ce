#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/scene/component.h"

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

  // Movement and death.
  void OutOfEnergy() {}
  void PlayerKilled() {}
  void ResetState() {}
};

}  // namespace tw::player
