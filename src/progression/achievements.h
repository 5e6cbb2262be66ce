#pragma once

#include <array>
#include <string>

#include "core/sim_module.h"
#include "platform/time/routine.h"

namespace tw::progression {

// Achievements, facts and chests.
class Achievements : public core::SimModule {
 public:
  explicit Achievements(core::SimManager& manager);

  std::array<bool, 12> chestsFound{};
  std::array<std::string, 12> animalFacts;

  platform::Routine CheckFacts();
  platform::Routine InitializeAchievements();
};

}  // namespace tw::progression
