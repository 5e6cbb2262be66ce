/*
 * Checks how command lines for the window mode are parsed, from sizes and screenshots to timed
 * runs. ParseOptions returns the options and an error text in one result. Good lines with
 * arguments must leave the error empty before their fields are compared, and bad ones must fill
 * it.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace tw::app {
namespace {

TEST(WindowOptions, SizeFullscreenMuteAndScreenshot) {
  EXPECT_EQ(ParseOptions({}).options.windowWidth, 1280);
  EXPECT_EQ(ParseOptions({}).options.windowHeight, 720);
  auto r = ParseOptions({"--window", "800x600", "--fullscreen", "--mute"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.mode, Mode::Window);
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.windowHeight, 600);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_TRUE(r.options.mute);
  r = ParseOptions({"--screenshot", "/tmp/x.png", "--seconds", "3", "--prefs", ":memory:"});
  ASSERT_EQ(r.error, "");
  // No --window was given here: the other options are enough to select the window mode.
  EXPECT_EQ(r.options.mode, Mode::Window);
  EXPECT_EQ(r.options.screenshotPath, "/tmp/x.png");
  EXPECT_DOUBLE_EQ(r.options.gameSeconds, 3.0);
  // A timed window run (it measures the frame rate).
  r = ParseOptions({"--minutes", "1"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.mode, Mode::Window);
  EXPECT_TRUE(r.options.durationGiven);
  // Minutes land in the same field as --seconds, converted: 1 minute gives 60.
  EXPECT_DOUBLE_EQ(r.options.gameSeconds, 60.0);
}

TEST(WindowOptions, BadWindowCommandLinesGetOneLineErrors) {
  // A leading space, a minus sign or a third number spoils a size, so the text must match in full
  // and not just at its start.
  const std::vector<std::vector<std::string>> bad = {
      {"--window"},
      {"--window", "800"},
      {"--window", "800x"},
      {"x600", "--window"},
      {"--window", "800x-600"},
      {"--window", "32x32"},       // too small to show anything
      {"--window", "100000x600"},  // beyond any screen
      {"--window", "800x600x2"},
      {"--window", " 800x600"},
      {"--screenshot"},
      {"--screenshot", ""},
      {"--screenshot", "x.png"},                                  // no duration
      {"--screenshot", "x.png", "--seconds", "3", "--headless"},  // a picture needs the window
      {"--screenshot", "x.png", "--seconds", "3", "--dump-prefs"},
  };
  for (const auto& args : bad) {
    const ParseResult r = ParseOptions(args);
    // Joins the arguments so that a failure shows which row caused it.
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_NE(r.error, "") << shown;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace tw::app
