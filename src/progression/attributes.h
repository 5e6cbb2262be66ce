#pragma once

#include <array>

#include "core/sim_module.h"

namespace tw::progression {

// Attribute points and skills, per pack index.
class Attributes : public core::SimModule {
 public:
  explicit Attributes(core::SimManager& manager) : SimModule(manager) {}

  std::array<int, 6> stat_1_EffectIncreaseAmount{};
  std::array<int, 6> stat_2_EffectIncreaseAmount{};
  std::array<int, 6> stat_3_EffectIncreaseAmount{};
  std::array<int, 6> stat_4_EffectIncreaseAmount{};

  int skillLevel1 = 0;
  int skillLevel2 = 0;
  int skillLevel3 = 0;
  int skillLevel4 = 0;

  // The controlled animal's attribute levels.
  int CurrentStat1() const;
  int CurrentStat(int stat) const;

  int availableStatPoints = 0;
  int availableSkillPoints = 0;

  // One unspent point: -1 for the controlled animal, else the family slot's animal (stored only).
  void AddStatPoint(int tempPackIndex);
  void AddSkillPoint(int tempPackIndex);
  void RestoreStatPoints() {}
  void RestoreSkillPoints() {}
};

}  // namespace tw::progression
