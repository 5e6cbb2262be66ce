#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace tw::window {

// One linked GLSL 330 core program; uniforms set by name.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // False with the compiler's or linker's message when the sources are refused.
  bool Build(std::string_view vertex, std::string_view fragment, std::string& error);
  void Use() const;
  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;
  void Set(const char* name, const glm::vec2& v) const;
  void Set(const char* name, const glm::vec3& v) const;
  void Set(const char* name, const glm::vec4& v) const;
  void Set(const char* name, const glm::mat4& v) const;

 private:
  int Location(const char* name) const;
  unsigned program_ = 0;
};

}  // namespace tw::window
