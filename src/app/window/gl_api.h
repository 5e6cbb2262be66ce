#pragma once

#include <epoxy/gl.h>

#include <string>

// OpenGL through epoxy: it resolves every entry point of the current context on first use, so
// the build needs only its headers and works with whatever driver the player has.
namespace tw::window {

// Checks that the current context is OpenGL 3.3 or later; on failure says what it is instead.
// Renderers free their GL objects only after a context passed this check.
bool CheckGl(std::string& problem);
bool GlReady();

}  // namespace tw::window
