#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UITweenPosition;
}  // namespace tw::platform

namespace tw::hud {

// The HUD during a camera cut: the HUD root hides and black bars slide in, and the other way
// round when the cut ends.
class CinematicBars : public platform::Component {
 public:
  static void Describe(platform::FieldList<CinematicBars>& fields);
  std::string_view TypeName() const override { return "CinematicBars"; }

  platform::Ref<platform::GameObject> allGUIObjects;  // the HUD root
  std::vector<platform::Ref<platform::UITweenPosition>> cinematicCutSprites;

  void ShowCut();
  void HideCut();
};

}  // namespace tw::hud
