#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UISlider;
}  // namespace tw::platform

namespace tw::hud {

// The quest panels on the HUD: the collect meter's bar.
class QuestPanels : public platform::Component {
 public:
  static void Describe(platform::FieldList<QuestPanels>& fields);
  std::string_view TypeName() const override { return "QuestPanels"; }

  platform::Ref<platform::UISlider> collectSlider;

  void ShowCollectProgress(float amount);
};

}  // namespace tw::hud
