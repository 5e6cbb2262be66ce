/*
 * Turns the command line into one run of the program and its exit status. Main parses the
 * arguments, has CheckFiles refuse paths that could hang the run or overwrite the saves, and only
 * then hands the options to the chosen mode. That order matters, because the modes open the store
 * and write the report without checking the paths again. Bad arguments, refused paths and a
 * missing display give 2.
 */
#include "app/cli.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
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
#include "platform/prefs/sqlite_preferences.h"

namespace tw::app {
namespace {

// A path where stat finds nothing gives false, so an output not made yet passes. stat follows
// symbolic links, so a link is judged by what it points to.
bool IsOtherThanAFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The same file, or the same place for one not made yet.
bool SamePlace(const std::string& a, const std::string& b) {
  struct stat sa;
  struct stat sb;
  // Device and inode together identify a file, so a hard or symbolic link to the store counts as
  // the store itself.
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea;
  std::error_code eb;
  // With at least one file missing there are no two inodes to compare, so the paths are compared
  // instead: "x/../a.db" and "a.db" come out equal.
  const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ea);
  const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b), eb);
  return !ea && !eb && ca == cb;
}

// Files the run would open that could hang it (a FIFO, a device) or destroy the saves (an output
// written over the store or its journal). One line, or empty when all is well.
std::string CheckFiles(const Options& o) {
  const std::string store = StorePath(o.prefsPath);
  const bool inMemory = store == ":memory:";
  if (!inMemory && IsOtherThanAFile(store))
    return "--prefs needs a regular file, and " + store + " is not one";
  const std::pair<const char*, const std::string*> outputs[] = {{"--report-json", &o.reportJsonPath},
                                                                {"--screenshot", &o.screenshotPath}};
  for (const auto& [option, path] : outputs) {
    if (path->empty()) continue;
    if (IsOtherThanAFile(*path))
      return std::string(option) + " needs a regular file, and " + *path + " is not one";
    // A store in memory has no files an output could overwrite.
    if (inMemory) continue;
    // The empty suffix tests the store itself, the others the files SQLite keeps beside it: with
    // store "a.db", an output to "a.db-wal" is refused.
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
      if (SamePlace(*path, store + companion))
        return std::string(option) + " would write over the save store " + store + companion;
    }
  }
  return {};
}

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
    // The callback holds a reference to the local pilot, which must therefore outlive the run.
    runner.SetBeforeFrame([&pilot](platform::Scene& scene) { pilot->BeforeFrame(scene); });
  }
  RunReport report = runner.Run(o.gameSeconds);
  HeadlessRunner::PrintReport(report, std::cout);
  int status = host.Ok() ? 0 : 1;
  if (!o.reportJsonPath.empty()) {
    std::ofstream file(o.reportJsonPath, std::ios::trunc);
    file << ReportJsonText(report);
    // Closing flushes the buffered text, so the test below catches a late write error as well as a
    // failed open.
    file.close();
    if (!file) {
      std::cerr << "tidewild: could not write the report to " << o.reportJsonPath << '\n';
      status = 1;
    }
  }
  if (!report.invariantFailure.empty()) {
    std::cerr << "tidewild: invariant broken with seed " << o.seed << " at physics step " << report.failedStep
              << " (" << report.failedGameSeconds << " s of game time): " << report.invariantFailure << '\n';
    // Set last, so a broken invariant outranks the 1 of a failed host or report.
    status = 3;
  }
  return status;
}

// Only reads: a store that cannot be read is said so, and left as it is.
int DumpPrefs(const Options& o) {
  const std::string path = StorePath(o.prefsPath);
  platform::SqlitePreferences store(path, platform::SqlitePreferences::Access::ReadOnly);
  if (!store.Readable()) {
    std::cerr << "tidewild: cannot read the save store " << path << ": " << store.OpenError() << '\n';
    return 1;
  }
  platform::WritePrefsDump(store, std::cout);
  return 0;
}

int RunWindow(const Options& o) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset; either one with a value is enough.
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
  // Help opens none of these files, so a bad path does not keep it from showing.
  if (o.mode != Mode::Help) {
    if (const std::string bad = CheckFiles(o); !bad.empty()) {
      std::cerr << "tidewild: " << bad << '\n';
      return 2;
    }
  }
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
