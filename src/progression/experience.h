#pragma once

#include <array>

#include "core/sim_module.h"

namespace tw::progression {

// Experience, levels and ranks.
class Experience : public core::SimModule {
 public:
  explicit Experience(core::SimManager& manager) : SimModule(manager) {}

  int curExperience = 1;
  int experienceToNextLevel = 1000;
  int curLevel = 1;
  int highestWolfLevel = 1;
  std::array<int, 7> packRankLevels{0, 10, 20, 30, 45, 60, 75};
  std::array<int, 6> packRanks{};

  // Experience the controlled animal needs to go from level L to L + 1 (single precision).
  static int ThresholdFor(int level);
  // The same for a family member.
  static int MateThresholdFor(int level);

  void CheckHighestWolfLevel();
  void UpdateExperienceDisplay() {}
  void RefreshRanks() {}
};

}  // namespace tw::progression
