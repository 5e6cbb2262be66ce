#pragma once

#include "platform/data/field_list.h"
#include "platform/ui/ui_widget.h"

namespace tw::platform {

// A group of widgets: its alpha multiplies theirs, hiding it hides them.
class UIPanel : public UIWidget {
 public:
  static void Describe(FieldList<UIPanel>& f) { f.Include<UIWidget>(); }

  std::string_view TypeName() const override { return "UIPanel"; }
};

}  // namespace tw::platform
