#include "progression/achievements.h"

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

platform::Routine Achievements::CheckFacts() { co_return; }

platform::Routine Achievements::InitializeAchievements() { co_return; }

}  // namespace tw::progression
