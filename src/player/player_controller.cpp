#include "player/player_controller.h"

namespace tw::player {

void PlayerController::SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
                              const std::string& texture) {
  curAnimalIndex = newAnimalIndex;
  curAgeIndex = newAgeIndex;
  genderIndex = newGenderIndex;
  colorIndex = newColorIndex;
  curTexture = texture;
}

void PlayerController::SetTinting(const platform::Color& newColor) { curTint = newColor; }

void PlayerController::SetStatsForLevel(int /*level*/) {}

void PlayerController::SetPitch(float newPitch) { curPitch = newPitch; }

}  // namespace tw::player
