#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// The surround marker: after each frame's updates it turns its heading toward its target's by
// rotationDamping × frame time and stands distance units behind the target along that heading,
// at its own height.
class SmoothFollowHorizontal : public platform::Component {
 public:
  static void Describe(platform::FieldList<SmoothFollowHorizontal>& fields);
  std::string_view TypeName() const override { return "SmoothFollowHorizontal"; }

  platform::Ref<platform::GameObject> target;
  float distance = 10.0f;
  float rotationDamping = 3.0f;

  void LateUpdate() override;
};

}  // namespace tw::wildlife
