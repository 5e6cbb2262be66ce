#pragma once

#include <string>

#include "player/player_part.h"

namespace tw::platform {
template <class T>
class FieldList;
class SphereCollider;
class UISlider;
}  // namespace tw::platform

namespace tw::player {

// How the player eats and carries: prey and pups held in the mouth, fish swallowed on the bite,
// and the timed meal of a carcass, a crop, an egg or a plant with its meter and button.
class PlayerFeeding : public PlayerPart {
 public:
  static void Describe(platform::FieldList<PlayerFeeding>& fields);
  std::string_view TypeName() const override { return "PlayerFeeding"; }

  bool carryingPrey = false;
  bool isEating = false;
  bool isDragging = false;
  float eatCompletionAmount = 0.0f;
  platform::Ref<platform::GameObject> curObjectToEat;
  platform::Ref<platform::GameObject> curPrey;
  platform::Ref<platform::SphereCollider> eatCollider;
  platform::Ref<platform::GameObject> eatButton;
  platform::Ref<platform::UISlider> eatSlider;
  std::string swallowClipName = "Swallow";
  std::string eatFromFloorClipName = "EatFromFloor";

  void CarryBaby(platform::GameObject& pup);
  void EatFish(platform::GameObject& fish);
  void GrabPrey(platform::GameObject& prey, bool needDrag, int sizeLevel);
  void ReleasePrey();
  bool CheckForCarryingPrey() const;
  bool GetIsCarnivore() const;
  void ShowEatAction(platform::GameObject& food);
  void HideEatAction(platform::GameObject& food);
  void StartEating();
  void StopEating();
  void CancelEating();
  void EatingComplete();
  void StepEating();  // the eat meter's physics step; runs for a dead player too
  void ToggleEatCollider();
  void EnableEatCollider();

 private:
  void EatCrop(platform::GameObject& crop);
  void EatEgg(platform::GameObject& egg);
};

}  // namespace tw::player
