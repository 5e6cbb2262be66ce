#pragma once

#include "platform/scene/component.h"

namespace tw::world {

// A crop that grows and is eaten; its cycle is filled in with the flora.
class CropScript : public platform::Component {
 public:
  std::string_view TypeName() const override { return "CropScript"; }

  void CropEaten() {}
};

}  // namespace tw::world
