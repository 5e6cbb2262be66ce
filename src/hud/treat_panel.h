#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
}  // namespace tw::platform

namespace tw::hud {

// The pack's treats on the HUD: how many of each kind are kept.
class TreatPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<TreatPanel>& fields);
  std::string_view TypeName() const override { return "TreatPanel"; }

  std::array<platform::Ref<platform::UILabel>, 3> treatCountLabels;

  // "<count>x" on the label of treat kind k.
  void ShowCount(size_t k, int count);
};

}  // namespace tw::hud
