#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/frame_system.h"

namespace tw::platform {
class Scene;
}

namespace tw::app {

// Rules the running game must never break, checked after every physics step: no animal pooled
// twice (or pooled while out in the sea), no transform or body with a NaN or infinite value,
// every vital within its range, the player never below the sea floor, no destroyed object left
// in the pools or as a target, a player out of health dead or respawning within a few seconds,
// and the number of objects bounded. The first break is kept.
class InvariantChecker : public platform::FrameSystem {
 public:
  explicit InvariantChecker(platform::Scene& scene) : scene_(scene) {}

  // Adds a checker to the scene (after its physics world, so it sees each finished step) unless
  // it has one; returns the scene's checker.
  static InvariantChecker& Install(platform::Scene& scene);

  // Told of the first break (what broke, the scene's physics step count and game time); the
  // checker goes with its scene, so a watcher keeps the news.
  std::function<void(const std::string& what, int64_t step, double time)> onFailure;

  float floorTolerance = 0.5f;  // metres the player's centre may dip under the floor's height
  double deathGrace = 3.0;      // game seconds a player out of health may go on neither dead nor respawning
  size_t maxObjects = 20000;

  // What is broken now, or empty.
  std::string Check() const;

  void PhysicsStep(float stepLength) override;

  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  int64_t FailedStep() const { return failedStep_; }  // the scene's physics step, counting from 1
  double FailedTime() const { return failedTime_; }

 private:
  std::string CheckPools() const;
  std::string CheckTransforms() const;
  std::string CheckVitals() const;
  std::string CheckPlayer() const;
  // Keeps how long the player has been out of health while still alive.
  std::string CheckDeath();

  platform::Scene& scene_;
  std::string failure_;
  int64_t failedStep_ = -1;
  double failedTime_ = 0.0;
  double outOfHealthSince_ = -1.0;
};

}  // namespace tw::app
