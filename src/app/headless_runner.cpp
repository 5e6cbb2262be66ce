#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>
#include <ostream>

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

HeadlessRunner::HeadlessRunner(platform::Scene& scene, float frameRate, std::ostream& out)
    : scene_(scene), frameLength_(1.0f / frameRate), out_(out) {}

RunReport HeadlessRunner::Run(double gameSeconds) {
  // The wall clock only measures the run; the game never sees it.
  const Clock::time_point start = Clock::now();
  const double startGame = scene_.time.frameTime;
  const int64_t startFrames = scene_.time.frameCount;
  const int64_t startSteps = scene_.time.fixedStepCount;
  const double end = startGame + gameSeconds;
  double nextTenth = gameSeconds / 10.0;
  double nextWall = 2.0;
  int64_t stalled = 0;
  while (scene_.time.frameTime + 1e-9 < end) {
    const double before = scene_.time.frameTime;
    scene_.Frame(frameLength_);
    // A paused game (time scale 0) still counts frames, so the run ends in real time instead.
    if (scene_.time.frameTime <= before && ++stalled * frameLength_ >= gameSeconds) break;
    const double done = scene_.time.frameTime - startGame;
    const double wall = Since(start);
    if (done >= nextTenth || wall >= nextWall) {
      out_ << Format("[%8.1f s game | %6.1f s wall | %8.1fx]", done, wall, wall > 0 ? done / wall : 0.0)
           << '\n';
      out_.flush();
      while (nextTenth <= done) nextTenth += gameSeconds / 10.0;
      while (nextWall <= wall) nextWall += 2.0;
    }
  }
  RunReport r;
  r.frames = scene_.time.frameCount - startFrames;
  r.physicsSteps = scene_.time.fixedStepCount - startSteps;
  r.gameSeconds = scene_.time.frameTime - startGame;
  r.wallSeconds = Since(start);
  return r;
}

void HeadlessRunner::PrintReport(const RunReport& r, std::ostream& out) {
  out << "== report ==\n";
  out << "frames:                 " << r.frames << '\n';
  out << "physics steps:          " << r.physicsSteps << '\n';
  char buf[128];
  std::snprintf(buf, sizeof buf, "game time:              %.1f s\n", r.gameSeconds);
  out << buf;
  std::snprintf(buf, sizeof buf, "wall time:              %.2f s\n", r.wallSeconds);
  out << buf;
  std::snprintf(buf, sizeof buf, "simulated s per wall s: %.1f\n", r.SimulatedPerWallSecond());
  out << buf;
}

}  // namespace tw::app
