#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Camera;
}  // namespace tw::platform

namespace tw::core {
class SimManager;
}

namespace tw::input {

// A tap on an animal's touch collider opens the touch actions for that animal.
class TouchManager : public platform::Component {
 public:
  static void Describe(platform::FieldList<TouchManager>& fields);
  std::string_view TypeName() const override { return "TouchManager"; }

  platform::Ref<core::SimManager> sManager;
  int rayLayers = -1;  // every layer unless the scene says otherwise
  platform::Ref<platform::Camera> mainCamera;

  void Update() override;
};

}  // namespace tw::input
