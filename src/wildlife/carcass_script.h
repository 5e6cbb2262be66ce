#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

// A carcass: edible pieces that disappear one by one and all come back when it is placed again.
class CarcassScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<CarcassScript>& fields);
  std::string_view TypeName() const override { return "CarcassScript"; }

  std::vector<platform::Ref<platform::GameObject>> myParts;
  platform::Ref<platform::GameObject> myIndexScript;
  std::vector<glm::vec3> partStartPositions;
  int partsEaten = 0;

  void PartEaten() { ++partsEaten; }

  void Awake() override;
  void OnEnable() override;
};

}  // namespace tw::wildlife
