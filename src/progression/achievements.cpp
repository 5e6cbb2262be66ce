#include "progression/achievements.h"

#include <utility>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_sprite.h"
#include "progression/experience.h"

namespace tw::progression {

Achievements::Achievements(core::SimManager& manager)
    : SimModule(manager),
      animalFacts{
          "Some sharks must keep swimming at all times in order to breathe using ram ventilation!",
          "Baby sharks have been known to eat their siblings before even leaving the womb!",
          "A sharks skin is rough like sandpaper but more importantly it is specially designed to repel most "
          "bacteria!",
          "Sharks have existed on Earth for over 400 million years, far longer than humans and dinosaurs!",
          "The Megalodon is a prehistoric shark that grew over 60 feet in length and weighed almost 100 "
          "tons!",
          "Electroreception is the ability of sharks to sense and respond to small electrical stimuli in the "
          "water!",
          "The Mako shark and Great White shark are both warm-blooded and are able to internally regulate "
          "their body "
          "temperature!",
          "Whale sharks, basking sharks, and megamouth sharks use their large mouths to eat plankton instead "
          "of larger "
          "animals!",
          "Sharks belong to the class Chondrichthyes, a group of fish characterized by a cartilaginous "
          "skeleton in "
          "place of bones!",
          "Sharks have ears inside of their body that can detect low frequency sound from over 750 feet "
          "away!",
          "Sharks may have up to 3,000 teeth in their mouth at any given time and continuously regrow new "
          "ones!",
          "Sharks have been found to give birth without mating taking place, a process called "
          "Parthenogenesis!",
      } {}

void Achievements::CustomAchievement::Describe(platform::FieldList<CustomAchievement>& f) {
  f.Add("starSprite", &CustomAchievement::starSprite);
  f.Add("backgroundSprite", &CustomAchievement::backgroundSprite);
  f.Add("experienceGain", &CustomAchievement::experienceGain).Min(0);
}

void Achievements::Describe(platform::FieldList<Achievements>& f) {
  f.Add("gameAchievements", &Achievements::gameAchievements);
}

void Achievements::AchievementCompleted(int achieveIndex) {
  if (achieveIndex < 0 || static_cast<size_t>(achieveIndex) >= gameAchievements.size()) return;
  const std::string key = core::keys::SlotKindIndexed(sim.saves.savedGameIndex, sim.saves.curAnimalIndex,
                                                      core::keys::kAchievement, achieveIndex);
  if (!sim.Prefs().HasKey(key)) {
    sim.experience.GainExperience(gameAchievements[static_cast<size_t>(achieveIndex)].experienceGain,
                                  " Achievement Earned!");
    sim.Prefs().SetInt(key, 1);
  }
  CustomAchievement& a = gameAchievements[static_cast<size_t>(achieveIndex)];
  if (platform::UISprite* bg = a.backgroundSprite.Get()) bg->color = {0.5f, 0.5f, 0.5f, 1.0f};
  if (platform::UISprite* star = a.starSprite.Get()) star->spriteName = "Star";
  a.isCompleted = true;
}

void Achievements::CheckAchievement(int achieveIndex) {
  if (achieveIndex < 0 || static_cast<size_t>(achieveIndex) >= gameAchievements.size()) return;
  if (!gameAchievements[static_cast<size_t>(achieveIndex)].isCompleted) AchievementCompleted(achieveIndex);
}

void Achievements::CheckAnimalKilledAchievement(int amountKilled) {
  // The kill counts that earn something, and the achievement each earns.
  constexpr std::pair<int, int> kThresholds[] = {{1, 0}, {25, 1}, {50, 2}, {100, 3}, {500, 4}};
  for (const auto& [count, index] : kThresholds) {
    if (amountKilled == count) CheckAchievement(index);
  }
}

platform::Routine Achievements::CheckFacts() { co_return; }

platform::Routine Achievements::InitializeAchievements() { co_return; }

}  // namespace tw::progression
