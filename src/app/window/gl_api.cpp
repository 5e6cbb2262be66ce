/*
 * Remembers for the whole process that a context once passed the version check, so destructors can
 * ask before freeing GL objects.
 */
#include "app/window/gl_api.h"

namespace tw::window {
namespace {
bool ready = false;
}  // namespace

bool CheckGl(std::string& problem) {
  const int version = epoxy_gl_version();
  // epoxy reports 3.3 as 33; OpenGL ES is refused whatever its version.
  if (version < 33 || epoxy_is_desktop_gl() == 0) {
    problem = "OpenGL 3.3 (the driver offers version " + std::to_string(version / 10) + "." +
              std::to_string(version % 10) + ")";
    return false;
  }
  ready = true;
  return true;
}

bool GlReady() { return ready; }

}  // namespace tw::window
