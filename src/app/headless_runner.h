#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "app/run_report.h"

namespace tw::platform {
class Scene;
}

namespace tw::app {

class GameHost;

// Drives a scene with a fixed frame length until the game time is reached, printing a progress
// line every few wall seconds (and at each tenth of the run) and nothing else. It counts what
// the player did (RunRecorder) and, when asked, checks the invariants after every physics step
// and stops at the first break.
class HeadlessRunner {
 public:
  HeadlessRunner(GameHost& host, float frameRate, std::ostream& out);
  // Called before every frame with the current scene (the autopilot's fingers).
  void SetBeforeFrame(std::function<void(platform::Scene&)> hook) { beforeFrame_ = std::move(hook); }
  void SetCheckInvariants(bool check) { checkInvariants_ = check; }
  RunReport Run(double gameSeconds);
  static void PrintReport(const RunReport& report, std::ostream& out) { app::PrintReport(report, out); }

 private:
  GameHost& host_;
  float frameLength_;
  std::ostream& out_;
  std::function<void(platform::Scene&)> beforeFrame_;
  bool checkInvariants_ = false;
};

}  // namespace tw::app
