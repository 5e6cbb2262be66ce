#pragma once

#include <cstdint>

namespace tw::platform {

// The scene's clock. Game code sets timeScale and fixedDeltaTime; the frame loop sets the rest.
struct Time {
  // Settable.
  float timeScale = 1.0f;           // scales frame time; 0 pauses the simulation
  float fixedDeltaTime = 0.02f;     // physics step length in game seconds
  float maximumDeltaTime = 0.333f;  // a frame never advances more than this before scaling
  int maxStepsPerFrame = 8;         // physics steps a single frame may run; the backlog beyond is dropped

  // Read-only for game code.
  double time = 0.0;          // game (scaled) seconds since the scene started; fixedTime inside a step
  double frameTime = 0.0;     // game seconds at the current frame
  double fixedTime = 0.0;     // game seconds at the current physics step
  double unscaledTime = 0.0;  // real seconds (capped) since the scene started
  float deltaTime = 0.0f;     // scaled frame time; the step length inside a physics step
  float unscaledDeltaTime = 0.0f;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  // After a frame: how far its game time has run into the next physics step, 0 to 1.
  // A renderer draws moving bodies this far between their last two step poses.
  float fixedStepFraction = 0.0f;
};

}  // namespace tw::platform
