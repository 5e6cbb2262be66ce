#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace tw::platform {

template <class T>
class FieldList;

// Draws a shared mesh with a material while enabled on an active object.
class Renderer : public Component {
 public:
  static void Describe(FieldList<Renderer>& fields);

  std::string mesh;                          // the shared mesh's name (scene data)
  std::shared_ptr<Material> sharedMaterial;  // shared with every other user
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own copy of its material, made on first use and put in its place; writes to
  // it reach no other renderer. Assigning sharedMaterial later drops the copy.
  Material& OwnMaterial();
  bool IsVisible() const { return IsActiveAndEnabled() && sharedMaterial != nullptr; }

  std::string_view TypeName() const override { return "Renderer"; }

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace tw::platform
