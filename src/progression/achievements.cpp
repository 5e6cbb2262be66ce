/*
 * Grants achievements with their experience, hands out shark facts one chest at a time, and keeps
 * both in the preferences. Achievements are stored per save slot and kind, facts per slot alone. A
 * stored key decides whether a reward is still due, while the flags in memory answer the quick
 * checks. InitializeAchievements and CheckFacts rebuild those flags from the store, pausing
 * between entries, and the former goes through AchievementCompleted, whose key test keeps it from
 * paying twice.
 */
#include "progression/achievements.h"

#include <algorithm>
#include <utility>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "hud/achievement_panel.h"
#include "hud/fact_panel.h"
#include "hud/hud.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "progression/experience.h"

namespace tw::progression {

// Fact i belongs to chest i. Adjacent literals join into one string, so the commas alone separate
// the twelve facts; a list shorter than kFactCount would compile and leave empty texts at the end.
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

// isCompleted is not listed, because InitializeAchievements works it out from the preferences.
void Achievements::CustomAchievement::Describe(platform::FieldList<CustomAchievement>& f) {
  f.Add("title", &CustomAchievement::title);
  f.Add("text", &CustomAchievement::text);
  f.Add("experienceGain", &CustomAchievement::experienceGain).Min(0);
}

void Achievements::Describe(platform::FieldList<Achievements>& f) {
  f.Add("gameAchievements", &Achievements::gameAchievements);
  f.Add("panel", &Achievements::panel);
  f.Add("factPanel", &Achievements::factPanel);
  f.Add("showFactSoundClip", &Achievements::showFactSoundClip);
  f.Add("uiClickSound2", &Achievements::uiClickSound2);
}

// A method called by name gets no argument here, so each chest has its own entry with the index
// fixed in it. Raising kFactCount calls for another entry.
void Achievements::AddMethods(core::ModuleMethods<Achievements>& m) {
  m.Add("OpenChest0", [](Achievements& a) { a.OpenChest(0); });
  m.Add("OpenChest1", [](Achievements& a) { a.OpenChest(1); });
  m.Add("OpenChest2", [](Achievements& a) { a.OpenChest(2); });
  m.Add("OpenChest3", [](Achievements& a) { a.OpenChest(3); });
  m.Add("OpenChest4", [](Achievements& a) { a.OpenChest(4); });
  m.Add("OpenChest5", [](Achievements& a) { a.OpenChest(5); });
  m.Add("OpenChest6", [](Achievements& a) { a.OpenChest(6); });
  m.Add("OpenChest7", [](Achievements& a) { a.OpenChest(7); });
  m.Add("OpenChest8", [](Achievements& a) { a.OpenChest(8); });
  m.Add("OpenChest9", [](Achievements& a) { a.OpenChest(9); });
  m.Add("OpenChest10", [](Achievements& a) { a.OpenChest(10); });
  m.Add("OpenChest11", [](Achievements& a) { a.OpenChest(11); });
  m.Add("CloseFactPanel", &Achievements::CloseFactPanel);
}

void Achievements::AchievementCompleted(int achieveIndex) {
  if (achieveIndex < 0 || static_cast<size_t>(achieveIndex) >= gameAchievements.size()) return;
  CustomAchievement& a = gameAchievements[static_cast<size_t>(achieveIndex)];
  const std::string key = core::keys::SlotKindIndexed(sim.saves.savedGameIndex, sim.saves.curAnimalIndex,
                                                      core::keys::kAchievement, achieveIndex);
  // The stored key decides, not isCompleted: when InitializeAchievements replays an earned
  // achievement, the panel and the flag are updated but no experience is given and no event
  // raised.
  if (!sim.Prefs().HasKey(key)) {
    sim.experience.GainExperience(a.experienceGain, " Achievement Earned!");
    sim.Prefs().SetInt(key, 1);
    core::SimEvents::Raise(sim.events.earnedAchievement, achieveIndex, a.title);
  }
  if (hud::AchievementPanel* p = panel.Get()) p->ShowCompleted(achieveIndex);
  a.isCompleted = true;
}

// Tests the flag in memory first, which spares building a key and searching the preferences for an
// achievement already marked. If the flag has not been restored yet, the key test in
// AchievementCompleted still prevents a second reward.
void Achievements::CheckAchievement(int achieveIndex) {
  if (achieveIndex < 0 || static_cast<size_t>(achieveIndex) >= gameAchievements.size()) return;
  if (!gameAchievements[static_cast<size_t>(achieveIndex)].isCompleted) AchievementCompleted(achieveIndex);
}

void Achievements::CheckAnimalKilledAchievement(int amountKilled) {
  // The kill counts that earn something, and the achievement each earns.
  constexpr std::pair<int, int> kThresholds[] = {{1, 0}, {25, 1}, {50, 2}, {100, 3}, {500, 4}};
  for (const auto& [count, index] : kThresholds) {
    // Only an exact match counts, so this has to be called at every single step of the count: 25
    // grants achievement 1 and 26 grants nothing, so a jump from 24 to 26 would pass it by.
    if (amountKilled == count) CheckAchievement(index);
  }
}

// Pauses after each of the twelve entries, so a full pass takes at least about 1.2 s. A chest it
// has not reached yet still counts as not found, unless CollectedFact has marked it.
platform::Routine Achievements::CheckFacts() {
  for (int i = 0; i < kFactCount; ++i) {
    if (sim.Prefs().HasKey(core::keys::SlotIndexed(sim.saves.savedGameIndex, core::keys::kFossil, i)))
      chestsFound[static_cast<size_t>(i)] = true;
    co_await platform::WaitSeconds{0.1f};
  }
}

platform::Routine Achievements::InitializeAchievements() {
  // A change of kind keeps the scene: the marks of the kind played before must not stand for
  // this one's, or its achievements could never be earned.
  for (size_t i = 0; i < gameAchievements.size(); ++i) {
    // This loop has no pause, so every old mark is gone before other code gets to run.
    gameAchievements[i].isCompleted = false;
    if (hud::AchievementPanel* p = panel.Get())
      p->ShowOpen(static_cast<int>(i), gameAchievements[i].title, gameAchievements[i].text);
  }
  for (int i = 0; static_cast<size_t>(i) < gameAchievements.size(); ++i) {
    if (sim.Prefs().HasKey(core::keys::SlotKindIndexed(sim.saves.savedGameIndex, sim.saves.curAnimalIndex,
                                                       core::keys::kAchievement, i)))
      AchievementCompleted(i);
    // Waits after each entry, earned or not. The slot and kind are read again on the next turn, so
    // they should not change while this runs.
    co_await platform::WaitSeconds{0.01f};
  }
}

void Achievements::CollectedFact(const glm::vec3& /*factPos*/) {
  // Facts come in list order: with chests 0 to 2 found, the next is 3.
  const auto next = std::find(chestsFound.begin(), chestsFound.end(), false);
  if (next == chestsFound.end()) {
    // A tenth of the level's requirement in whole numbers: 250 gives 25, and anything below 10
    // gives 0.
    sim.experience.GainExperience(sim.experience.experienceToNextLevel / 10, "");
    return;
  }
  const int i = static_cast<int>(next - chestsFound.begin());
  sim.hud.MakeAnnouncement("You found a fact!");
  sim.Prefs().SetInt(core::keys::SlotIndexed(sim.saves.savedGameIndex, core::keys::kFossil, i), 1);
  if (hud::FactPanel* p = factPanel.Get()) p->ShowChest(i, true);
  *next = true;
  // Runs after the new mark is set, so the twelfth fact counts itself. Indices 0 to 4 belong to
  // the kill counts; this one is stored for the kind in play at that moment.
  if (std::all_of(chestsFound.begin(), chestsFound.end(), [](bool found) { return found; }))
    AchievementCompleted(5);
}

void Achievements::OpenChest(int chestIndex) {
  if (chestIndex < 0 || chestIndex >= kFactCount) return;
  if (chestsFound[static_cast<size_t>(chestIndex)]) ShowAnimalFact(chestIndex);
}

// Checks the range but not whether the fact was found; OpenChest makes that test.
void Achievements::ShowAnimalFact(int factIndex) {
  if (factIndex < 0 || factIndex >= kFactCount) return;
  sim.hud.PlayOnce(showFactSoundClip);
  if (hud::FactPanel* p = factPanel.Get()) p->ShowFact("Fact", animalFacts[static_cast<size_t>(factIndex)]);
}

void Achievements::CloseFactPanel() {
  sim.hud.PlayOnce(uiClickSound2);
  if (hud::FactPanel* p = factPanel.Get()) p->Hide();
}

}  // namespace tw::progression
