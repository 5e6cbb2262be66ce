/*
 * Holds a member's level, four stat levels and dead flag, set by two plain update calls.
 */
#pragma once

#include "platform/scene/component.h"

namespace tw::family {

// A family member's fight behaviour.
class MateAggressiveScript : public platform::Component {
 public:
  std::string_view TypeName() const override { return "MateAggressiveScript"; }

  int myLevel = 1;
  int stat1Level = 0;
  int stat2Level = 0;
  int stat3Level = 0;
  int stat4Level = 0;
  bool dead = false;

  void UpdateStatsForLevel(int playerLevel) {
    myLevel = playerLevel;
    // Setting a level also clears dead, so the member counts as alive again.
    dead = false;
  }
  void UpdateStatBoosters(int s1, int s2, int s3, int s4) {
    stat1Level = s1;
    stat2Level = s2;
    stat3Level = s3;
    stat4Level = s4;
  }
};

}  // namespace tw::family
