#pragma once

#include "platform/scene/component.h"

namespace tw::world {

// A plant kept placed around the player; it rustles when something brushes or bites it. The
// placement and the rustle are filled in with the flora.
class GrassMover : public platform::Component {
 public:
  std::string_view TypeName() const override { return "GrassMover"; }

  void ShakePlant() {}
};

}  // namespace tw::world
