#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

namespace tw::platform {
class Scene;
}

namespace tw::app {

class GameHost;

// What a headless run did, for the final report.
struct RunReport {
  int64_t frames = 0;
  int64_t physicsSteps = 0;
  int sceneLoads = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double SimulatedPerWallSecond() const { return wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0; }
};

// Drives a scene with a fixed frame length until the game time is reached, printing a progress
// line every few wall seconds (and at each tenth of the run) and nothing else.
class HeadlessRunner {
 public:
  HeadlessRunner(GameHost& host, float frameRate, std::ostream& out);
  // Called before every frame with the current scene (the autopilot's fingers).
  void SetBeforeFrame(std::function<void(platform::Scene&)> hook) { beforeFrame_ = std::move(hook); }
  RunReport Run(double gameSeconds);
  static void PrintReport(const RunReport& report, std::ostream& out);

 private:
  GameHost& host_;
  float frameLength_;
  std::ostream& out_;
  std::function<void(platform::Scene&)> beforeFrame_;
};

}  // namespace tw::app
