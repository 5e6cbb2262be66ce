#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/color.h"

namespace tw::platform {

// A material's named properties. Renderers hold materials by shared handle, so writing a
// shared material changes every renderer that uses it. The main colour and texture are the
// properties "_Color" and "_MainTex". An absent property reads as zero (white for "_Color",
// scale 1 for texture scales).
class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string name = "");

  std::string name;

  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);
  Color MainColor() const { return GetColor(kMainColor); }
  void SetMainColor(const Color& c) { SetColor(kMainColor, c); }

  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  glm::vec4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, const glm::vec4& value);

  const std::string& GetTexture(std::string_view property) const;  // a texture name from scene data
  void SetTexture(std::string_view property, std::string texture);
  const std::string& MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::string texture) { SetTexture(kMainTexture, std::move(texture)); }
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const glm::vec2& offset);
  glm::vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, const glm::vec2& scale);

  bool HasProperty(std::string_view property) const;
  // Bumped by every write: lets the front-end upload only what changed.
  uint64_t Version() const { return version_; }

 private:
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;
  template <class T>
  static void Put(Table<T>& table, std::string_view property, T value);

  Table<Color> colors_;
  Table<float> floats_;
  Table<glm::vec4> vectors_;
  Table<std::string> textures_;
  Table<glm::vec2> offsets_;
  Table<glm::vec2> scales_;
  uint64_t version_ = 0;
};

}  // namespace tw::platform
