#pragma once

#include <string>

#include "platform/ui/ui_widget.h"

namespace tw::platform {

class UILabel : public UIWidget {
 public:
  std::string text;
  int fontSize = 24;
  std::string_view TypeName() const override { return "UILabel"; }
};

}  // namespace tw::platform
