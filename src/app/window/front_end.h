#pragma once

#include "app/options.h"

namespace tw::window {

// The windowed game: opens the window, runs the game frame by frame, draws the scene and the
// HUD, feeds the input state and plays the sounds. With a screenshot path it renders the asked
// game time at the fixed frame rate in a hidden window, writes the PNG and returns.
// Returns the process's exit code.
int RunWindow(const app::Options& options);

}  // namespace tw::window
