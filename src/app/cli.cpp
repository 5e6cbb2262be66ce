/*
 * Turns the command line into one run of the program and its exit status. ParseOptions reads the
 * arguments, and the mode it settles on selects the help text, a dump of the store, a headless run
 * or the window. A headless run gives 1 when the host has no scene or the report can't be written
 * and 3 when an invariant broke; bad arguments and a missing display give 2.
 */
#include "app/cli.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/game_host.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/window/front_end.h"
#include "platform/prefs/prefs_dump.h"

namespace tw::app {
namespace {

int RunHeadless(const Options& o) {
  GameHost host(o);
  if (!host.Ok()) return 1;
  std::cout << "tidewild headless: " << o.gameSeconds << " s of game time, seed " << o.seed << ", store "
            << host.StoreDescription() << (o.autopilot ? ", autopilot" : "")
            << (o.checkInvariants ? ", checking invariants" : "") << '\n';
  HeadlessRunner runner(host, o.frameRate, std::cout);
  runner.SetCheckInvariants(o.checkInvariants);
  std::unique_ptr<Autopilot> pilot;
  if (o.autopilot) {
    pilot = std::make_unique<Autopilot>(o.seed);
    // The hook refers to the local pilot, so frames may run only while this function is active.
    runner.SetBeforeFrame([&pilot](platform::Scene& scene) { pilot->BeforeFrame(scene); });
  }
  RunReport report = runner.Run(o.gameSeconds);
  HeadlessRunner::PrintReport(report, std::cout);
  int status = host.Ok() ? 0 : 1;
  if (!o.reportJsonPath.empty()) {
    std::ofstream file(o.reportJsonPath, std::ios::trunc);
    file << ReportJson(report).dump(2) << '\n';
    // Closing flushes what is still buffered, so the test below catches a late write error as well
    // as a file that never opened.
    file.close();
    if (!file) {
      std::cerr << "tidewild: could not write the report to " << o.reportJsonPath << '\n';
      status = 1;
    }
  }
  if (!report.invariantFailure.empty()) {
    std::cerr << "tidewild: invariant broken with seed " << o.seed << " at physics step " << report.failedStep
              << " (" << report.failedGameSeconds << " s of game time): " << report.invariantFailure << '\n';
    // Set last, so a broken invariant outranks a status of 1 from above.
    status = 3;
  }
  return status;
}

int DumpPrefs(const Options& o) {
  std::unique_ptr<platform::Preferences> prefs = OpenStore(o.prefsPath);
  platform::WritePrefsDump(*prefs, std::cout);
  return 0;
}

int RunWindow(const Options& o) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Either variable is enough, and one that is set but empty counts as missing.
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::cerr
        << "tidewild: no display found; to play without a window run: tidewild --headless --minutes 5\n";
    return 2;
  }
  return window::RunWindow(o);
}

}  // namespace

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "tidewild: " << parsed.error << '\n';
    return 2;
  }
  const Options& o = parsed.options;
  switch (o.mode) {
    case Mode::Help:
      std::cout << HelpText();
      return 0;
    case Mode::DumpPrefs:
      return DumpPrefs(o);
    case Mode::Headless:
      return RunHeadless(o);
    case Mode::Window:
      return RunWindow(o);
  }
  return 0;
}

}  // namespace tw::app
