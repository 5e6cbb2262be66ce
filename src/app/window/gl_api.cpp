/*
 * Expands the shared function list so each pointer in gl is looked up by its GL name, stopping at
 * the first null result.
 */
#include "app/window/gl_api.h"

namespace tw::window {

GlApi gl;

bool LoadGl(void* (*lookup)(const char*), const char** missing) {
#define TW_GL_LOAD(type, name)                          \
  gl.name = reinterpret_cast<type>(lookup("gl" #name)); \
  if (!gl.name) {                                       \
    if (missing) *missing = "gl" #name;                 \
    return false;                                       \
  }
  TW_GL_FUNCTIONS(TW_GL_LOAD)
#undef TW_GL_LOAD
  return true;
}

}  // namespace tw::window
