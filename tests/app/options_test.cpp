/*
 * Checks ParseOptions from both sides: command lines that must parse, with the fields they fill,
 * and command lines that must be refused. The arguments are passed as plain strings, and the
 * result carries the options next to an error text that stays empty on success. Good lines are
 * checked field by field. Bad ones sit in a table, where only the shape of the error is checked
 * and not its wording.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

TEST(Options, GoodCommandLines) {
  auto r =
      ParseOptions({"--headless", "--minutes", "2.5", "--seed", "42", "--prefs", ":memory:", "--slot", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.mode, Mode::Headless);
  // Minutes and seconds fill the same field, so 2.5 minutes come back as 2.5 * 60 = 150.
  EXPECT_DOUBLE_EQ(r.options.gameSeconds, 150.0);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.prefsPath, ":memory:");
  EXPECT_EQ(r.options.slot, 3);
  EXPECT_EQ(ParseOptions({}).options.mode, Mode::Window);
  EXPECT_EQ(ParseOptions({"--dump-prefs"}).options.mode, Mode::DumpPrefs);
  EXPECT_EQ(ParseOptions({"--headless", "--seconds", "600"}).options.gameSeconds, 600.0);
  // Help wins even though a value after it, "x", is not a number.
  EXPECT_EQ(ParseOptions({"--seed", "3", "--help", "--seconds", "x"}).options.mode, Mode::Help);
  EXPECT_TRUE(ParseOptions({"--headless", "--seconds", "1", "--autopilot"}).options.autopilot);
  EXPECT_TRUE(ParseOptions({"--autopilot"}).options.autopilot);  // the window plays itself too
  EXPECT_EQ(ParseOptions({"--dump-prefs", "--prefs", "x.db"}).options.mode, Mode::DumpPrefs);
  // A rate of 6.25 makes frames of 0.16 s and is accepted, while the table below refuses 6, about
  // 0.167 s: the limit of eight physics steps lies between them.
  EXPECT_FLOAT_EQ(ParseOptions({"--headless", "--seconds", "1", "--frame-rate", "6.25"}).options.frameRate,
                  6.25f);
}

TEST(Options, BadCommandLinesGetOneLineErrors) {
  // Rows that begin with --headless --seconds 5 are valid up to that point, so the refusal must
  // come from what follows.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--headless"},                      // no duration
      {"--headless", "--seconds"},         // missing value
      {"--headless", "--seconds", "ten"},  // not a number
      {"--headless", "--seconds", "-5"},   // negative
      {"--headless", "--seconds", "nan"},  // not finite
      {"--headless", "--seconds", "5", "--minutes", "1"},
      {"--headless", "--seconds", "5", "--seed", "-1"},
      {"--headless", "--seconds", "5", "--seed", "1.5"},
      {"--headless", "--seconds", "5", "--slot", "5"},
      {"--headless", "--seconds", "5", "--prefs", ""},
      {"--headless", "--seconds", "5", "--frame-rate", "0"},
      {"--dump-prefs", "--headless", "--seconds", "1"},
      {"--dump-prefs", "--autopilot"},
      // Frames longer than eight physics steps would drop game time.
      {"--headless", "--seconds", "5", "--frame-rate", "1"},
      {"--headless", "--seconds", "5", "--frame-rate", "6"},
      // A second value would silently win over the first.
      {"--headless", "--seconds", "5", "--seed", "1", "--seed", "2"},
      {"--headless", "--seconds", "5", "--slot", "1", "--slot", "1"},
      {"--headless", "--seconds", "5", "--autopilot", "--autopilot"},
      // Options that would do nothing.
      {"--headless", "--seconds", "5", "--window", "800x600"},
      {"--headless", "--seconds", "5", "--fullscreen"},
      {"--headless", "--seconds", "5", "--mute"},
      {"--dump-prefs", "--seed", "3"},
      {"--dump-prefs", "--slot", "1"},
      {"--dump-prefs", "--trace-writes"},
      {"--frame-rate", "30"},
  };
  for (const auto& args : bad) {
    auto r = ParseOptions(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(r.error.empty()) << joined;
    // A newline at the very end would fail here too.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

}  // namespace
}  // namespace tw::app
