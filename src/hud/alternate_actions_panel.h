#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class Renderer;
class UIGrid;
}  // namespace tw::platform

namespace tw::hud {

// The alternative actions on the HUD: the night-vision button with its overlay and the pee
// button, laid out again by their grid whenever one comes or goes.
class AlternateActionsPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<AlternateActionsPanel>& fields);
  std::string_view TypeName() const override { return "AlternateActionsPanel"; }

  platform::Ref<platform::GameObject> nightVisionButton;
  platform::Ref<platform::Renderer> nightVisionMesh;
  platform::Ref<platform::GameObject> peeButton;
  platform::Ref<platform::UIGrid> alternatActionsGrid;

  void ShowNightVisionButton();
  // The button goes and the overlay with it.
  void HideNightVisionButton();
  void HideNightVision();
  void ShowPeeButton(bool shown);

 private:
  void Reposition();
};

}  // namespace tw::hud
