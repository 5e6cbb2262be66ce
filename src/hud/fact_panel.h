#pragma once

#include <array>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class GameObject;
class UILabel;
class UISprite;
class UITweenScale;
}  // namespace tw::platform

namespace tw::hud {

// The facts: a chest icon per fact in the attributes tab, and the panel that shows a fact's text.
class FactPanel : public platform::Component {
 public:
  static constexpr int kFactCount = 12;
  static void Describe(platform::FieldList<FactPanel>& fields);
  std::string_view TypeName() const override { return "FactPanel"; }

  std::array<platform::Ref<platform::UISprite>, kFactCount> treasureChestSprites;
  platform::Ref<platform::GameObject> animalFactPanel;
  platform::Ref<platform::UITweenScale> animalFactPanelTweenScale;
  platform::Ref<platform::UILabel> animalFactPanelTitle;
  platform::Ref<platform::UILabel> animalFactLabel;

  // Shows or hides the chest icon of one fact.
  void ShowChest(int index, bool shown);
  // Opens the panel with a grow and shows the fact under its title.
  void ShowFact(std::string_view title, std::string_view text);
  void Hide();
};

}  // namespace tw::hud
