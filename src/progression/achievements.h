#pragma once

#include <array>
#include <string>

#include "core/sim_module.h"

namespace tw::progression {

// Achievements, facts and chests.
class Achievements : public core::SimModule {
 public:
  explicit Achievements(core::SimManager& manager);

  std::array<bool, 12> chestsFound{};
  std::array<std::string, 12> animalFacts;
};

}  // namespace tw::progression
