#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/sim_module.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform
namespace tw::hud {
class ExperiencePanel;
}

namespace tw::progression {

// Experience, levels and ranks of the controlled animal (family members level in the family module).
class Experience : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Experience>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Experience>& methods);
  static constexpr int kMaxLevel = 100;

  // A rank of the pack, in the scene's order.
  struct Ranks {
    static void Describe(platform::FieldList<Ranks>& fields);
    std::string rankName;
    bool isAvailable = true;
  };

  // Room for the longest save key, so that the first gain in play does not take the heap.
  explicit Experience(core::SimManager& manager) : SimModule(manager) { key_.reserve(64); }

  int curExperience = 1;
  int experienceToNextLevel = 1000;
  int curLevel = 1;
  int highestWolfLevel = 1;
  std::array<int, 7> packRankLevels{0, 10, 20, 30, 45, 60, 75};
  std::vector<Ranks> possiblePackRanks;
  std::array<int, 6> packRanks{};

  platform::Ref<hud::ExperiencePanel> panel;  // what the HUD shows of the experience
  std::string levelUpSound;

  // Experience the controlled animal needs to go from level L to L + 1 (single precision).
  static int ThresholdFor(int level);
  // The same for a family member.
  static int MateThresholdFor(int level);

  // The only way experience is added; textToAdd follows the amount on the gain label.
  void GainExperience(int expGain, std::string_view textToAdd);
  void GainLevel();
  void HandleIncreasingPoints(int newLevel);
  void UpdateExperienceDisplay();
  void ShowExperienceGain(std::string_view announceText, std::string_view secondaryText);
  void CheckHighestWolfLevel();
  int GetPlayerLevel();
  int CheckHighestGameLevel() const;
  void RefreshRanks();
  void ForceGainXP();  // NOLINT(readability-identifier-naming): the game's name for it

 private:
  std::string key_;  // the save keys of every gain are composed here, in room kept from the last
  std::vector<bool> sceneRankAvailability_;  // each rank's availability as the scene gave it
};

}  // namespace tw::progression
