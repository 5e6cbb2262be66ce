/*
 * Checks how a RunReport is turned into text and JSON, and how a headless run fills one. The first
 * two tests set the play fields by hand and search the output for exact fragments. The last one
 * runs a real game host on an in-memory store and reads the levels from the report it returns.
 */
#include "app/run_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_host.h"
#include "app/headless_runner.h"
#include "core/save_keys.h"

namespace tw::app {
namespace {

TEST(RunReport, AStoredNameIsPrintedWithItsControlBytesEscaped) {
  RunReport r;
  // The explicit length of 15 keeps the zero byte and the \xff after it; without it the string
  // would end at the zero.
  r.play.playerName = std::string("Fin\x1b]0;owned\x07\0\xff", 15);
  std::ostringstream text;
  PrintReport(r, text);
  // Control bytes become \x and two hex digits, while \xff passes through unchanged.
  EXPECT_NE(text.str().find("Fin\\x1b]0;owned\\x07\\x00\xff (slot"), std::string::npos) << text.str();
  // Bytes that are not UTF-8 cannot go into JSON as they are; the report is still written.
  std::string json;
  EXPECT_NO_THROW(json = ReportJsonText(r));
  // The lone \xff is replaced by EF BF BD, the UTF-8 form of U+FFFD.
  EXPECT_NE(json.find("Fin\\u001b]0;owned\\u0007\\u0000\xEF\xBF\xBD"), std::string::npos) << json;
}

TEST(RunReport, ListsTheAchievementsEarnedAndTheChestsOpenedByReward) {
  RunReport r;
  std::ostringstream none;
  PrintReport(r, none);
  EXPECT_NE(none.str().find("achievements earned:    0\n"), std::string::npos) << none.str();
  EXPECT_NE(none.str().find("loot chests opened:     0\n"), std::string::npos) << none.str();
  r.play.achievements = {"First Bite", "Hunter"};
  // Reward number, then count: 0 prints as fact and 2 as experience, so the total is 2 + 1 = 3.
  r.play.lootChests = {{0, 2}, {2, 1}};
  std::ostringstream text;
  PrintReport(r, text);
  EXPECT_NE(text.str().find("achievements earned:    2 (First Bite, Hunter)\n"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("loot chests opened:     3 (fact 2, experience 1)\n"), std::string::npos)
      << text.str();
  const nlohmann::json j = ReportJson(r);
  EXPECT_EQ(j["achievements"], nlohmann::json({"First Bite", "Hunter"}));
  EXPECT_EQ(j["lootChests"]["total"], 3);
  EXPECT_EQ(j["lootChests"]["byReward"]["fact"], 2);
}

TEST(RunReport, LevelUpsOfAResumedSaveCountFromItsStoredLevel) {
  Options o;
  o.mode = Mode::Headless;
  o.prefsPath = ":memory:";
  GameHost host(o);
  ASSERT_TRUE(host.Ok());
  // The stored level of slot 0, kind 0, the starter animal, as a resumed game has it.
  host.Store().SetInt(core::keys::AnimalKey(0, 0, 0, core::keys::kWolfLevel), 3);
  std::ostringstream progress;
  HeadlessRunner runner(host, 60.0f, progress);
  const RunReport report = runner.Run(1.0);
  EXPECT_EQ(report.play.startLevel, 3);
  EXPECT_EQ(report.play.endLevel, 3);
  // Counting from level 1 instead of the stored 3 would give 2 here.
  EXPECT_EQ(report.play.levelUps, 0);
}

}  // namespace
}  // namespace tw::app
