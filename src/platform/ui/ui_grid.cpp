/*
 * Gives each child that takes a cell a local position worked out from its running index.
 */
#include "platform/ui/ui_grid.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_widget.h"

namespace tw::platform {

void UIGrid::Reposition() {
  int index = 0;
  for (Transform* child : transform.Children()) {
    GameObject& o = child->gameObject;
    if (hideInactive) {
      if (!o.ActiveSelf()) continue;
      // A child without a widget still takes a cell.
      if (const auto* w = o.GetComponent<UIWidget>(); w && !w->IsVisible()) continue;
    }
    int along = index;
    int across = 0;
    if (maxPerLine > 0) {
      // With maxPerLine 3, index 4 gives along 1 and across 1: (100, -100) in a horizontal grid of
      // 100 by 100 cells.
      along = index % maxPerLine;
      across = index / maxPerLine;
    }
    const float z = child->LocalPosition().z;
    if (arrangement == Arrangement::Horizontal) {
      child->SetLocalPosition({along * cellWidth, -across * cellHeight, z});
    } else {
      child->SetLocalPosition({across * cellWidth, -along * cellHeight, z});
    }
    // Skipped children don't reach this, so they leave no gap.
    ++index;
  }
}

}  // namespace tw::platform
