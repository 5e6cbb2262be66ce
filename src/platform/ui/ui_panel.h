#pragma once

#include "platform/ui/ui_widget.h"

namespace tw::platform {

// A group of widgets: its alpha multiplies theirs, hiding it hides them.
class UIPanel : public UIWidget {
 public:
  std::string_view TypeName() const override { return "UIPanel"; }
};

}  // namespace tw::platform
