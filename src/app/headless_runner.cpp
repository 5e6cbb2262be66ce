#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/game_host.h"
#include "app/invariant_checker.h"
#include "app/run_recorder.h"
#include "platform/scene/scene.h"

namespace tw::app {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string Progress(double game, double wall, const PlayStats& p) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "[%8.1f s game | %6.1f s wall | %8.1fx] level %d, %d kills, %d meals, %d deaths", game, wall,
                wall > 0 ? game / wall : 0.0, p.endLevel, p.Kills(), p.Meals(), p.deaths);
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
  r.invariantsChecked = checkInvariants_;
  RunRecorder recorder(host_);
  double nextTenth = gameSeconds / 10.0;
  double nextWall = 2.0;
  double stalled = 0.0;
  bool broken = false;
  int64_t brokenStep = 0;
  double brokenTime = 0.0;
  while (host_.Ok() && !host_.QuitRequested() && r.gameSeconds + 1e-9 < gameSeconds) {
    platform::Scene& scene = host_.GetScene();
    if (checkInvariants_) {
      // Each scene gets its checker, a reloaded one too.
      InvariantChecker& checker = InvariantChecker::Install(scene);
      if (!checker.onFailure) {
        checker.onFailure = [&](const std::string& what, int64_t step, double time) {
          broken = true;
          r.invariantFailure = what;
          brokenStep = step;
          brokenTime = time;
        };
      }
    }
    const int64_t stepsBefore = scene.time.fixedStepCount;
    const double timeBefore = scene.time.frameTime;
    const int loadsBefore = host_.SceneLoads();
    if (beforeFrame_) beforeFrame_(scene);
    host_.Frame(frameLength_);
    if (!host_.Ok()) break;
    ++r.frames;
    if (broken) {
      r.failedStep = r.physicsSteps + (brokenStep - stepsBefore);
      r.failedGameSeconds = r.gameSeconds + (brokenTime - timeBefore);
      r.physicsSteps = r.failedStep;
      r.gameSeconds = r.failedGameSeconds;
      break;
    }
    if (host_.SceneLoads() == loadsBefore) {
      const platform::Time& t = host_.GetScene().time;
      r.physicsSteps += t.fixedStepCount - stepsBefore;
      r.gameSeconds += t.deltaTime;
      // A paused game still counts frames, so the run ends in real time instead.
      if (t.deltaTime <= 0.0f && (stalled += frameLength_) >= gameSeconds) break;
    }
    recorder.AfterFrame();
    const double wall = Since(start);
    if (r.gameSeconds >= nextTenth || wall >= nextWall) {
      out_ << Progress(r.gameSeconds, wall, recorder.Stats()) << '\n';
      out_.flush();
      while (nextTenth <= r.gameSeconds) nextTenth += gameSeconds / 10.0;
      while (nextWall <= wall) nextWall += 2.0;
    }
  }
  // The checker stays with the scene; its news had to reach this run only.
  if (host_.Ok()) {
    if (auto* checker = host_.GetScene().GetSystem<InvariantChecker>()) checker->onFailure = nullptr;
  }
  recorder.Finish();
  r.play = recorder.Stats();
  r.sceneLoads = host_.SceneLoads() - startLoads;
  r.wallSeconds = Since(start);
  return r;
}

}  // namespace tw::app
