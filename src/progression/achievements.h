#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/sim_module.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {
template <class T>
class FieldList;
class UISprite;
}  // namespace tw::platform

namespace tw::progression {

// Achievements, facts and chests.
class Achievements : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Achievements>& fields);

  // One achievement of the panel; their order in the scene gives the indices.
  struct CustomAchievement {
    static void Describe(platform::FieldList<CustomAchievement>& fields);
    platform::Ref<platform::UISprite> starSprite;
    platform::Ref<platform::UISprite> backgroundSprite;
    int experienceGain = 0;
    bool isCompleted = false;
  };

  explicit Achievements(core::SimManager& manager);

  std::vector<CustomAchievement> gameAchievements;

  std::array<bool, 12> chestsFound{};
  std::array<std::string, 12> animalFacts;

  // Grants an achievement the first time and marks it. An index outside the panel does nothing.
  void AchievementCompleted(int achieveIndex);
  void CheckAchievement(int achieveIndex);
  // The kill-count achievements: 1, 25, 50, 100 and 500 kills and meals.
  void CheckAnimalKilledAchievement(int amountKilled);
  platform::Routine CheckFacts();
  platform::Routine InitializeAchievements();
};

}  // namespace tw::progression
