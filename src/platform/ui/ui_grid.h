#pragma once

#include <string_view>
#include "platform/data/field_list.h"

#include "platform/scene/component.h"

namespace tw::platform {

// Lays out its children in cells, in sibling order: along a row (or a column) up to
// maxPerLine, then the next line below (or to the right). Children that are inactive or
// hidden take no cell unless hideInactive is off.
class UIGrid : public Component {
 public:
  static void Describe(FieldList<UIGrid>& f) {
    f.Add("cellWidth", &UIGrid::cellWidth);
    f.Add("cellHeight", &UIGrid::cellHeight);
    f.Add("maxPerLine", &UIGrid::maxPerLine);
  }

  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 100.0f;
  float cellHeight = 100.0f;
  int maxPerLine = 0;  // 0 or less: one line
  bool hideInactive = true;

  void Reposition();

  std::string_view TypeName() const override { return "UIGrid"; }
};

}  // namespace tw::platform
