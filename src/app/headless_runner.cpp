#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/game_host.h"
#include "platform/scene/scene.h"

namespace tw::app {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string Format(const char* fmt, double a, double b, double c) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

HeadlessRunner::HeadlessRunner(GameHost& host, float frameRate, std::ostream& out)
    : host_(host), frameLength_(1.0f / frameRate), out_(out) {}

RunReport HeadlessRunner::Run(double gameSeconds) {
  // The wall clock only measures the run; the game never sees it. A scene reload starts a new
  // clock in the new scene, so the run counts frames and game time itself.
  const Clock::time_point start = Clock::now();
  const int startLoads = host_.SceneLoads();
  RunReport r;
  double nextTenth = gameSeconds / 10.0;
  double nextWall = 2.0;
  double stalled = 0.0;
  while (host_.Ok() && !host_.QuitRequested() && r.gameSeconds + 1e-9 < gameSeconds) {
    const int64_t stepsBefore = host_.GetScene().time.fixedStepCount;
    const int loadsBefore = host_.SceneLoads();
    if (beforeFrame_) beforeFrame_(host_.GetScene());
    host_.Frame(frameLength_);
    if (!host_.Ok()) break;
    ++r.frames;
    if (host_.SceneLoads() == loadsBefore) {
      const platform::Time& t = host_.GetScene().time;
      r.physicsSteps += t.fixedStepCount - stepsBefore;
      r.gameSeconds += t.deltaTime;
      // A paused game still counts frames, so the run ends in real time instead.
      if (t.deltaTime <= 0.0f && (stalled += frameLength_) >= gameSeconds) break;
    }
    const double wall = Since(start);
    if (r.gameSeconds >= nextTenth || wall >= nextWall) {
      out_ << Format("[%8.1f s game | %6.1f s wall | %8.1fx]", r.gameSeconds, wall,
                     wall > 0 ? r.gameSeconds / wall : 0.0)
           << '\n';
      out_.flush();
      while (nextTenth <= r.gameSeconds) nextTenth += gameSeconds / 10.0;
      while (nextWall <= wall) nextWall += 2.0;
    }
  }
  r.sceneLoads = host_.SceneLoads() - startLoads;
  r.wallSeconds = Since(start);
  return r;
}

void HeadlessRunner::PrintReport(const RunReport& r, std::ostream& out) {
  out << "== report ==\n";
  out << "frames:                 " << r.frames << '\n';
  out << "physics steps:          " << r.physicsSteps << '\n';
  out << "scene reloads:          " << r.sceneLoads << '\n';
  char buf[128];
  std::snprintf(buf, sizeof buf, "game time:              %.1f s\n", r.gameSeconds);
  out << buf;
  std::snprintf(buf, sizeof buf, "wall time:              %.2f s\n", r.wallSeconds);
  out << buf;
  std::snprintf(buf, sizeof buf, "simulated s per wall s: %.1f\n", r.SimulatedPerWallSecond());
  out << buf;
}

}  // namespace tw::app
