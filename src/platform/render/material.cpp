/*
 * Stores material properties in one sorted map per value type, keyed by name. Setters go through
 * Put and then raise version_, even when the value is unchanged; getters fall back to a default
 * without inserting anything. The maps are independent, so one name can hold a float and a colour
 * at once, and a texture's offset and scale can exist before the texture does.
 */
#include "platform/render/material.h"

namespace tw::platform {
namespace {

template <class T>
T Read(const std::map<std::string, T, std::less<>>& table, std::string_view property, T fallback) {
  auto it = table.find(property);
  return it == table.end() ? fallback : it->second;
}

}  // namespace

// Seeding the main colour makes a new material white, where the colour fallback is Color::Clear().
// It bypasses SetColor, so the version is still 0.
Material::Material(std::string materialName) : name(std::move(materialName)) {
  colors_.emplace(std::string(kMainColor), Color::White());
}

// Looks up by view first, so overwriting an existing property builds no key string.
template <class T>
void Material::Put(Table<T>& table, std::string_view property, T value) {
  auto it = table.find(property);
  if (it == table.end()) {
    table.emplace(std::string(property), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

Color Material::GetColor(std::string_view property) const { return Read(colors_, property, Color::Clear()); }

void Material::SetColor(std::string_view property, const Color& c) {
  Put(colors_, property, c);
  ++version_;
}

float Material::GetFloat(std::string_view property) const { return Read(floats_, property, 0.0f); }

void Material::SetFloat(std::string_view property, float value) {
  Put(floats_, property, value);
  ++version_;
}

glm::vec4 Material::GetVector(std::string_view property) const {
  return Read(vectors_, property, glm::vec4(0.0f));
}

void Material::SetVector(std::string_view property, const glm::vec4& value) {
  Put(vectors_, property, value);
  ++version_;
}

// Returns a reference, so the fallback needs static storage. A reference to a stored name shows
// later SetTexture calls on the same property.
const std::string& Material::GetTexture(std::string_view property) const {
  static const std::string none;
  auto it = textures_.find(property);
  return it == textures_.end() ? none : it->second;
}

void Material::SetTexture(std::string_view property, std::string texture) {
  Put(textures_, property, std::move(texture));
  ++version_;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  return Read(offsets_, property, glm::vec2(0.0f));
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
  Put(offsets_, property, offset);
  ++version_;
}

// The fallback is 1, since a scale of 0 would collapse the texture coordinates.
glm::vec2 Material::GetTextureScale(std::string_view property) const {
  return Read(scales_, property, glm::vec2(1.0f));
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
  Put(scales_, property, scale);
  ++version_;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.contains(property) || floats_.contains(property) || vectors_.contains(property) ||
         textures_.contains(property) || offsets_.contains(property) || scales_.contains(property);
}

}  // namespace tw::platform
