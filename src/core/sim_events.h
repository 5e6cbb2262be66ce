#pragma once

#include <functional>
#include <string>

namespace tw::core {

// What happened in the game, told to whoever watches from outside it (the headless report,
// tests). The game only raises these and never listens; each is empty unless a watcher set it.
struct SimEvents {
  std::function<void(const std::string& enemyName)> killed;  // a wild animal the player killed
  std::function<void(const std::string& food)> ate;          // a meal: a fish, a bite of carcass, krill, ...
  std::function<void(int amount)> gainedExperience;
  std::function<void()> leveledUp;  // the controlled animal reached its next level
  std::function<void()> playerDied;
  std::function<void()> playerRespawned;
  // A point of the controlled animal spent in the menu: "attribute", "skill" or "buff".
  std::function<void(const std::string& what)> spentPoint;
  // A growl or howl buff began ("growl", "howl"); a restart while it runs is no new one.
  std::function<void(const std::string& what)> buffStarted;
  // An achievement paid out for the first time in this slot and kind (not one marked again).
  std::function<void(int index, const std::string& title)> earnedAchievement;
  // The loot chest opened, with the reward drawn: 0 a fact, 1 a refill, 2 experience.
  std::function<void(int reward)> openedLootChest;

  template <class F, class... Args>
  static void Raise(const F& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
  }
};

}  // namespace tw::core
