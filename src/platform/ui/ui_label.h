/*
 * A widget with a text and a font size, both described for scene data beside the widget's own
 * fields.
 */
#pragma once

#include <string>
#include "platform/data/field_list.h"

#include "platform/ui/ui_widget.h"

namespace tw::platform {

class UILabel : public UIWidget {
 public:
  static void Describe(FieldList<UILabel>& f) {
    f.Include<UIWidget>();
    f.Add("text", &UILabel::text);
    // The minimum belongs to the described field; code assigning fontSize directly is not held to
    // it.
    f.Add("fontSize", &UILabel::fontSize).Min(1);
  }

  std::string text;
  int fontSize = 24;
  std::string_view TypeName() const override { return "UILabel"; }
};

}  // namespace tw::platform
