#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::family {

// A family member in the world: its look, its modes and its one-off actions.
class MateBehaviorController : public platform::Component {
 public:
  std::string_view TypeName() const override { return "MateBehaviorController"; }

  bool isHatched = false;
  bool isBonded = false;
  bool isFollowing = false;
  int mateOrderIndex = 0;
  int colorIndex = 0;
  int curAgeIndex = 0;
  int genderIndex = 0;
  int myLevel = 1;
  std::string curTexture;
  std::string myMaterial;
  platform::Color curTint = platform::Color::White();
  float curPitch = 1.0f;
  platform::Ref<platform::GameObject> panelFollowTarget;  // the anchor for HUD panels over it
  platform::Ref<platform::GameObject> myCarrier;          // who carries it

  void SetBondedMode(bool isGrown, int newIndex);
  void SetMateDetails(int newColorIndex, const std::string& newTexture, const std::string& myNewMat,
                      int newAgeIndex, int newGenderIndex, int newLevel);
  void SetTinting(const platform::Color& newColor) { curTint = newColor; }
  void SetPitch(float newPitch) { curPitch = newPitch; }
  void SetPlayRunStatus(bool /*isRunning*/) {}
  void SetDenMode(bool /*inDen*/) {}
  // Carried in the player's mouth; filled in with the member controller.
  platform::GameObject* Grabbed(platform::GameObject& /*carrier*/) { return nullptr; }
  void Released() {}
  void EatFish(platform::GameObject& /*fish*/) {}
  // Fighting and the surround ring; filled in with the member's behaviours.
  void StartFighting(platform::GameObject* /*newTarget*/, bool /*forceTargetChange*/) {}
  void StopFighting() {}
  void Howl() {}
  void SurroundAnimal(const std::vector<platform::Ref<platform::GameObject>>& /*mySurroundTargetPath*/,
                      platform::GameObject* /*newTarget*/) {}
};

}  // namespace tw::family
