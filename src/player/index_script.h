#pragma once

#include "platform/scene/component.h"

namespace tw::platform {
template <class T>
class FieldList;
}

namespace tw::player {

// The index of a den (or any numbered volume) the player's collider touches.
class IndexScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<IndexScript>& fields);
  std::string_view TypeName() const override { return "IndexScript"; }

  int myIndex = 0;
};

}  // namespace tw::player
