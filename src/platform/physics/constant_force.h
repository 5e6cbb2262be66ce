#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/component.h"

namespace tw::platform {

template <class T>
class FieldList;

// Pushes the Rigidbody on its object every physics step while enabled.
class ConstantForce : public Component {
 public:
  static void Describe(FieldList<ConstantForce>& fields);
  glm::vec3 force{0.0f};          // world
  glm::vec3 relativeForce{0.0f};  // the object's own axes
  glm::vec3 torque{0.0f};
  glm::vec3 relativeTorque{0.0f};

  void FixedUpdate() override;
  std::string_view TypeName() const override { return "ConstantForce"; }
};

}  // namespace tw::platform
