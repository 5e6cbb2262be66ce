/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets its uniforms by
 * name. Build comes first, then Use, then the Set overloads, because glUniform calls write to
 * whichever program is current. All of it needs a current GL context.
 */
#include "app/window/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_api.h"

namespace tw::window {
namespace {

// The length is passed along because a string_view need not end in a null. A result of 0 means
// failure, with the compiler's message left in error.
GLuint Compile(GLenum kind, std::string_view source, std::string& error) {
  const GLuint s = glCreateShader(kind);
  const GLchar* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(s, 1, &text, &length);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ && glDeleteProgram) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view vertex, std::string_view fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Shaders that are still attached are only marked for deletion; GL frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = log;
    return false;
  }
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }
// A name that is not an active uniform gives -1, which the glUniform calls silently ignore.
int ShaderProgram::Location(const char* name) const { return glGetUniformLocation(program_, name); }
void ShaderProgram::Set(const char* name, float v) const { glUniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, int v) const { glUniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, const glm::vec2& v) const { glUniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const glm::vec3& v) const {
  glUniform3f(Location(name), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) const {
  glUniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* name, const glm::mat4& v) const {
  // No transpose: glm already stores matrices column by column, as GL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace tw::window
