#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/data/field_list.h"
#include "platform/scene/component.h"

namespace tw::platform {

// Holds a group of HUD widgets to a side or a corner of the screen. The group's widgets are laid
// out in reference units under this object; on a screen of another shape the UI space grows
// along one axis (see UISystem::UIUnitsPerPixel) and this object moves so the group keeps its
// distance to its side: side (0, 0) is the bottom-left corner, (1, 1) the top right, 0.5 the
// middle of an axis. At a side it also stays the UI system's safe margin inside the screen.
// It places itself at the start of each frame, before touches are routed.
class UIAnchor : public Component {
 public:
  static void Describe(FieldList<UIAnchor>& f) { f.Add("side", &UIAnchor::side); }

  UIAnchor();

  glm::vec2 side{0.5f, 0.5f};

  // Where the group's origin goes in UI space for the UI system's current screen.
  glm::vec2 Offset() const;
  void Place();

  std::string_view TypeName() const override { return "UIAnchor"; }
};

}  // namespace tw::platform
