#pragma once

#include "platform/data/field_list.h"
#include "platform/scene/component.h"

namespace tw::props {

// Marks a fact fossil lying in the world; nothing reads it but the scene.
class CollectableFossil : public platform::Component {
 public:
  static void Describe(platform::FieldList<CollectableFossil>& f) {
    f.Add("index", &CollectableFossil::index).Min(0);
  }
  std::string_view TypeName() const override { return "CollectableFossil"; }

  int index = 0;
};

}  // namespace tw::props
