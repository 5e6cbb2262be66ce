#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::app {

// What the player did in a run, counted from the game's own events and what the screen shows.
struct PlayStats {
  std::string playerName;
  int slot = 0;
  int kind = 0;
  int startLevel = 1;
  int endLevel = 1;
  int levelUps = 0;
  int64_t experienceGained = 0;
  int endExperience = 0;
  int experienceToNextLevel = 0;
  std::map<std::string, int> kills;  // by the animal's name
  std::map<std::string, int> meals;  // by the food
  int deaths = 0;
  int respawns = 0;
  double distanceSwum = 0.0;                // metres
  std::set<int> densFound;                  // den indexes entered
  std::map<std::string, int> pointsSpent;   // attribute, skill and buff points spent in the menu
  std::map<std::string, int> buffsStarted;  // growl and howl buffs begun
  std::vector<std::string> achievements;    // earned, in order, by title
  std::map<int, int> lootChests;            // opened, by the reward drawn
  // The vitals at the end, 0..1 of a full bar, and the health points.
  float health = 0.0f;
  float hunger = 0.0f;
  float thirst = 0.0f;
  float energy = 0.0f;
  float oxygen = 0.0f;
  int curHealth = 0;
  int maxHealth = 0;

  int Kills() const;
  int Meals() const;
  int LootChests() const;
};

// What a headless run did, for the final report.
struct RunReport {
  int64_t frames = 0;
  int64_t physicsSteps = 0;
  int sceneLoads = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double SimulatedPerWallSecond() const { return wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0; }
  PlayStats play;
  bool invariantsChecked = false;
  std::string invariantFailure;  // empty when every check passed
  int64_t failedStep = -1;       // physics steps into the run
  double failedGameSeconds = 0.0;
};

void PrintReport(const RunReport& report, std::ostream& out);
// The same figures; the wall-clock ones are under "wall" so a comparison can drop them.
nlohmann::json ReportJson(const RunReport& report);
// ReportJson as the text of a file.
std::string ReportJsonText(const RunReport& report);

}  // namespace tw::app
