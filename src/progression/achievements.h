#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform
namespace tw::hud {
class AchievementPanel;
class FactPanel;
}  // namespace tw::hud

namespace tw::progression {

// Achievements, facts and chests.
class Achievements : public core::SimModule {
 public:
  static constexpr int kFactCount = 12;
  static void Describe(platform::FieldList<Achievements>& fields);
  // The chest icons' buttons and the fact panel's close button.
  static void AddMethods(core::ModuleMethods<Achievements>& methods);

  // One achievement; their order in the scene gives the indices. Its star and background are
  // the achievement panel's row of the same index.
  struct CustomAchievement {
    static void Describe(platform::FieldList<CustomAchievement>& fields);
    std::string title;
    std::string text;
    int experienceGain = 0;
    bool isCompleted = false;
  };

  explicit Achievements(core::SimManager& manager);

  std::vector<CustomAchievement> gameAchievements;
  platform::Ref<hud::AchievementPanel> panel;

  std::array<bool, kFactCount> chestsFound{};
  std::array<std::string, kFactCount> animalFacts;
  platform::Ref<hud::FactPanel> factPanel;
  std::string showFactSoundClip;
  std::string uiClickSound2;

  // Grants an achievement the first time and marks it. An index outside the panel does nothing.
  void AchievementCompleted(int achieveIndex);
  void CheckAchievement(int achieveIndex);
  // The kill-count achievements: 1, 25, 50, 100 and 500 kills and meals.
  void CheckAnimalKilledAchievement(int amountKilled);
  // The facts found in this slot, one per 0.1 s.
  platform::Routine CheckFacts();
  // The marks of this slot and kind, one per 0.01 s, after every earlier kind's marks are cleared.
  platform::Routine InitializeAchievements();

  // A fact chest was opened: the next fact not found yet, or experience once all are found.
  void CollectedFact(const glm::vec3& factPos);
  void OpenChest(int chestIndex);
  void ShowAnimalFact(int factIndex);
  void CloseFactPanel();
};

}  // namespace tw::progression
