/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets its uniforms by
 * name. Build has to succeed before Use, and the setters write to whichever program is current, so
 * Use comes before Set. Each Set asks GL for the location again; a name the program does not have
 * gives -1, which GL ignores.
 */
#include "app/window/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_api.h"

namespace tw::window {
namespace {

GLuint Compile(GLenum kind, std::string_view source, std::string& error) {
  const GLuint s = gl.CreateShader(kind);
  const GLchar* text = source.data();
  // A string_view need not end in a zero byte, so GL is given the length too.
  const auto length = static_cast<GLint>(source.size());
  gl.ShaderSource(s, 1, &text, &length);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ && gl.DeleteProgram) gl.DeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view vertex, std::string_view fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    // The vertex shader has already compiled and belongs to nothing yet, so it is released here.
    gl.DeleteShader(vs);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  gl.LinkProgram(program_);
  // Both shaders are still attached, so GL only marks them now and frees them with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  // A program that fails to link stays in program_, where the destructor frees it.
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = log;
    return false;
  }
  return true;
}

void ShaderProgram::Use() const { gl.UseProgram(program_); }
int ShaderProgram::Location(const char* name) const { return gl.GetUniformLocation(program_, name); }
void ShaderProgram::Set(const char* name, float v) const { gl.Uniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, int v) const { gl.Uniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, const glm::vec2& v) const {
  gl.Uniform2f(Location(name), v.x, v.y);
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) const {
  gl.Uniform3f(Location(name), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) const {
  gl.Uniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* name, const glm::mat4& v) const {
  // glm stores matrices column by column, as GL expects, so no transpose is asked for.
  gl.UniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace tw::window
