/*
 * Renders one finished RunReport twice: PrintReport as aligned text to read, ReportJson as a tree
 * that ReportJsonText turns into the text of a file. Both only read the report, and both take
 * their totals from the PlayStats methods, which add up the maps on each call, so a total agrees
 * with its breakdown. The text escapes control bytes in the player's name and in achievement
 * titles; the tree keeps the stored bytes as they are and leaves it to the dump to deal with them.
 */
#include "app/run_report.h"

#include <cstdio>
#include <numeric>
#include <ostream>

#include "platform/prefs/prefs_dump.h"

namespace tw::app {
namespace {

int Sum(const std::map<std::string, int>& counts) {
  return std::accumulate(counts.begin(), counts.end(), 0,
                         [](int n, const auto& kv) { return n + kv.second; });
}

// A map iterates in key order, so the line does not depend on what was counted first: tuna 1 and
// crab 2 give "crab 2, tuna 1".
std::string Counts(const std::map<std::string, int>& counts) {
  std::string s;
  for (const auto& [name, n] : counts) s += (s.empty() ? "" : ", ") + name + " " + std::to_string(n);
  return s.empty() ? "none" : s;
}

// Pads the label to 24 columns so that the values line up. The longest label in use, "simulated s
// per wall s:", has 23 characters and leaves one space; one of 24 or more would touch its value,
// and past 31 the buffer cuts it.
void Line(std::ostream& out, const char* label, const std::string& value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%-24s", label);
  out << buf << value << '\n';
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The loot chest's rewards by the number drawn.
std::string RewardName(int reward) {
  switch (reward) {
    case 0:
      return "fact";
    case 1:
      return "refill";
    case 2:
      return "experience";
    // A number without a name still shows, and distinct numbers give distinct texts, which
    // ReportJson relies on when it uses them as keys.
    default:
      return "reward " + std::to_string(reward);
  }
}

}  // namespace

int PlayStats::Kills() const { return Sum(kills); }
int PlayStats::Meals() const { return Sum(meals); }
// These counts are keyed by number, so Sum, which takes names, does not fit.
int PlayStats::LootChests() const {
  int n = 0;
  for (const auto& [reward, count] : lootChests) n += count;
  return n;
}

void PrintReport(const RunReport& r, std::ostream& out) {
  const PlayStats& p = r.play;
  out << "== report ==\n";
  Line(out, "frames:", std::to_string(r.frames));
  Line(out, "physics steps:", std::to_string(r.physicsSteps));
  Line(out, "scene reloads:", std::to_string(r.sceneLoads));
  Line(out, "game time:", Fixed(r.gameSeconds, 1) + " s");
  Line(out, "wall time:", Fixed(r.wallSeconds, 2) + " s");
  Line(out, "simulated s per wall s:", Fixed(r.SimulatedPerWallSecond(), 1));
  Line(out, "player:",
       platform::EscapeControlBytes(p.playerName) + " (slot " + std::to_string(p.slot) + ", kind " +
           std::to_string(p.kind) + ")");
  Line(out, "level:",
       std::to_string(p.startLevel) + " -> " + std::to_string(p.endLevel) + " (" +
           std::to_string(p.levelUps) + " level-ups)");
  Line(out, "experience gained:",
       std::to_string(p.experienceGained) + " (now " + std::to_string(p.endExperience) + " of " +
           std::to_string(p.experienceToNextLevel) + ")");
  Line(out, "kills:", std::to_string(p.Kills()) + " (" + Counts(p.kills) + ")");
  Line(out, "meals:", std::to_string(p.Meals()) + " (" + Counts(p.meals) + ")");
  Line(out, "deaths, respawns:", std::to_string(p.deaths) + ", " + std::to_string(p.respawns));
  Line(out, "distance swum:", Fixed(p.distanceSwum, 0) + " m");
  std::string dens;
  // A set holds each den once and in rising order: entering 4, 1 and 4 again prints "2 (1, 4)".
  for (int d : p.densFound) dens += (dens.empty() ? "" : ", ") + std::to_string(d);
  Line(out, "dens found:", std::to_string(p.densFound.size()) + (dens.empty() ? "" : " (" + dens + ")"));
  Line(out, "points spent:", Counts(p.pointsSpent));
  Line(out, "buffs begun:", Counts(p.buffsStarted));
  std::string earned;
  for (const std::string& a : p.achievements)
    earned += (earned.empty() ? "" : ", ") + platform::EscapeControlBytes(a);
  Line(out, "achievements earned:",
       std::to_string(p.achievements.size()) + (earned.empty() ? "" : " (" + earned + ")"));
  std::string chests;
  for (const auto& [reward, count] : p.lootChests)
    chests += (chests.empty() ? "" : ", ") + RewardName(reward) + " " + std::to_string(count);
  Line(out,
       "loot chests opened:", std::to_string(p.LootChests()) + (chests.empty() ? "" : " (" + chests + ")"));
  Line(out, "vitals:",
       "health " + Fixed(p.health, 2) + " (" + std::to_string(p.curHealth) + "/" +
           std::to_string(p.maxHealth) + "), hunger " + Fixed(p.hunger, 2) + ", thirst " +
           Fixed(p.thirst, 2) + ", energy " + Fixed(p.energy, 2) + ", oxygen " + Fixed(p.oxygen, 2));
  // Left out when nothing was checked, so that an unchecked run is not read as one that held.
  if (r.invariantsChecked) {
    Line(out, "invariants:",
         r.invariantFailure.empty()
             ? std::string("held after every physics step")
             : "BROKEN at physics step " + std::to_string(r.failedStep) + ": " + r.invariantFailure);
  }
}

std::string ReportJsonText(const RunReport& report) {
  // A name is whatever bytes the store held: ones that are not UTF-8 are written as U+FFFD.
  return ReportJson(report).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// A braced list whose items are all pairs led by a string becomes an object, not an array. The
// default json type sorts its keys, so the order of these assignments does not show in the output.
nlohmann::json ReportJson(const RunReport& r) {
  const PlayStats& p = r.play;
  nlohmann::json j;
  j["frames"] = r.frames;
  j["physicsSteps"] = r.physicsSteps;
  j["sceneReloads"] = r.sceneLoads;
  j["gameSeconds"] = r.gameSeconds;
  j["wall"] = {{"wallSeconds", r.wallSeconds}, {"simulatedSecondsPerWallSecond", r.SimulatedPerWallSecond()}};
  j["player"] = {{"name", p.playerName}, {"slot", p.slot}, {"kind", p.kind}};
  j["levels"] = {{"start", p.startLevel}, {"end", p.endLevel}, {"levelUps", p.levelUps}};
  j["experience"] = {
      {"gained", p.experienceGained}, {"current", p.endExperience}, {"toNextLevel", p.experienceToNextLevel}};
  j["kills"] = {{"total", p.Kills()}, {"byKind", p.kills}};
  j["meals"] = {{"total", p.Meals()}, {"byKind", p.meals}};
  j["deaths"] = p.deaths;
  j["respawns"] = p.respawns;
  j["distanceSwum"] = p.distanceSwum;
  j["densFound"] = p.densFound;
  j["pointsSpent"] = p.pointsSpent;
  j["buffsStarted"] = p.buffsStarted;
  j["achievements"] = p.achievements;
  // Made an object up front: a default json is null, and a run without chests would then write
  // null in place of {}.
  nlohmann::json chests = nlohmann::json::object();
  for (const auto& [reward, count] : p.lootChests) chests[RewardName(reward)] = count;
  j["lootChests"] = {{"total", p.LootChests()}, {"byReward", chests}};
  j["vitals"] = {{"health", p.health},      {"hunger", p.hunger}, {"thirst", p.thirst},
                 {"energy", p.energy},      {"oxygen", p.oxygen}, {"curHealth", p.curHealth},
                 {"maxHealth", p.maxHealth}};
  if (r.invariantsChecked) {
    j["invariants"] = {{"held", r.invariantFailure.empty()}};
    // A reader must look at "held" first: these three keys exist only after a failure.
    if (!r.invariantFailure.empty()) {
      j["invariants"]["failure"] = r.invariantFailure;
      j["invariants"]["step"] = r.failedStep;
      j["invariants"]["gameSeconds"] = r.failedGameSeconds;
    }
  }
  return j;
}

}  // namespace tw::app
