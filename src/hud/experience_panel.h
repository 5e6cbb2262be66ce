#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
class UISlider;
class UISprite;
class UITweenAlpha;
class UITweenPosition;
}  // namespace tw::platform

namespace tw::hud {

// The experience on the HUD: the bar and its label, the rank label and sprites, and the label
// that rises and fades with each gain. The experience tells it what to show; the bar set from
// here fires nothing.
class ExperiencePanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<ExperiencePanel>& fields);
  std::string_view TypeName() const override { return "ExperiencePanel"; }

  platform::Ref<platform::UISlider> experienceSlider;
  platform::Ref<platform::UILabel> experienceLabel;
  platform::Ref<platform::UILabel> rankLabel;
  std::vector<platform::Ref<platform::UISprite>> rankDisplaySprites;
  platform::Ref<platform::UILabel> experienceGainLabel;
  platform::Ref<platform::UITweenAlpha> experienceGainAlphaTween;
  platform::Ref<platform::UITweenPosition> experienceGainPositionTween;

  // The gain label's tweens sit on the label itself.
  void LookUpGainTweens();
  void ShowExperience(int current, int toNextLevel);
  // "+<amount> EXP<secondary>", written over the last gain's text, and the tweens played afresh.
  void ShowGain(std::string_view amountText, std::string_view secondaryText);
};

}  // namespace tw::hud
