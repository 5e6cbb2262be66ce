/*
 * Writes a member's bonded state and its look into the component; the two setters touch separate
 * fields, so either may run first.
 */
#include "family/mate_behavior_controller.h"

namespace tw::family {

void MateBehaviorController::SetBondedMode(bool isGrown, int newIndex) {
  isHatched = isGrown;
  isBonded = true;
  // PackAttack and StopPackAttack reach only members with this flag set.
  isFollowing = true;
  mateOrderIndex = newIndex;
}

void MateBehaviorController::SetMateDetails(int newColorIndex, const std::string& newTexture,
                                            const std::string& myNewMat, int newAgeIndex, int newGenderIndex,
                                            int newLevel) {
  colorIndex = newColorIndex;
  curTexture = newTexture;
  myMaterial = myNewMat;
  curAgeIndex = newAgeIndex;
  genderIndex = newGenderIndex;
  myLevel = newLevel;
}

}  // namespace tw::family
