#pragma once

#include <string_view>

#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// A renderer whose mesh the animated bones below rootBone deform.
class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(FieldList<SkinnedMeshRenderer>& fields);

  Ref<GameObject> rootBone;
  bool updateWhenOffscreen = false;

  std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }
};

}  // namespace tw::platform
