#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::app {

enum class Mode { Window, Headless, DumpPrefs, Help };

// What the command line asked for.
struct Options {
  Mode mode = Mode::Window;
  double gameSeconds = 0.0;  // headless: how long to run, in game seconds
  bool durationGiven = false;
  uint64_t seed = 1;
  std::optional<int> slot;
  std::string prefsPath;     // empty: the default store
  bool traceWrites = false;  // print a line on stdout around every write to the store
  float frameRate = 60.0f;
  bool autopilot = false;        // a scripted player plays through the touch controls
  bool checkInvariants = false;  // headless: check the game's invariants after every physics step
  std::string reportJsonPath;    // headless: also write the report as JSON here
  // The window.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;
  std::string screenshotPath;  // set: render gameSeconds at frameRate, write a PNG and exit
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace tw::app
