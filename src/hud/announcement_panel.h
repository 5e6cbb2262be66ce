#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
class UITweenAlpha;
class UITweenPosition;
}  // namespace tw::platform

namespace tw::hud {

// The announcement on the HUD: a label that rises and fades each time the HUD announces.
class AnnouncementPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<AnnouncementPanel>& fields);
  std::string_view TypeName() const override { return "AnnouncementPanel"; }

  platform::Ref<platform::UILabel> announcementLabel;
  platform::Ref<platform::UITweenAlpha> announcementAlphaTween;
  platform::Ref<platform::UITweenPosition> announcementPositionTween;

  // The tweens sit on the label itself.
  void LookUpTweens();
  void Show(const std::string& text);
};

}  // namespace tw::hud
