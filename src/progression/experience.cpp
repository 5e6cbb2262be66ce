#include "progression/experience.h"

#include <algorithm>
#include <cmath>

#include "core/sim_manager.h"

namespace tw::progression {

int Experience::ThresholdFor(int level) {
  const float l = static_cast<float>(level);
  return static_cast<int>(std::ceil(((std::pow(l, 1.28f) - 1.0f) / 3.0f + 1.0f) * 1000.0f));
}

int Experience::MateThresholdFor(int level) {
  return static_cast<int>(std::ceil((static_cast<float>(level - 1) * 0.5f + 1.0f) * 1000.0f));
}

void Experience::CheckHighestWolfLevel() {
  highestWolfLevel = curLevel;
  for (int level : sim.family.mateCurrentLevel) highestWolfLevel = std::max(highestWolfLevel, level);
}

}  // namespace tw::progression
