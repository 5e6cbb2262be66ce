#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::wildlife {

class CarcassScript;

// One edible piece of a carcass.
class CarcassPiece : public platform::Component {
 public:
  static void Describe(platform::FieldList<CarcassPiece>& fields);
  std::string_view TypeName() const override { return "CarcassPiece"; }

  platform::Ref<CarcassScript> myCarcass;

  void Eaten();
};

}  // namespace tw::wildlife
