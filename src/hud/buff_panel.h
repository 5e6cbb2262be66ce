#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

class MenuTabs;

// Growls and howls: the two kinds of buff, each with a page of its own.
enum class BuffKind { Growl, Howl };

// The buff tab: a growl page and a howl page with their tab sprites; per buff a lock panel, a
// description and a selection sprite; the effect and duration upgrade rows with their amounts;
// the unspent buff points. It sits on the tab's own object.
class BuffPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<BuffPanel>& fields);
  std::string_view TypeName() const override { return "BuffPanel"; }

  platform::Ref<platform::GameObject> growlBuffPanel;
  platform::Ref<platform::GameObject> howlBuffPanel;
  platform::Ref<platform::UISprite> growlSelectedSprite;
  platform::Ref<platform::UISprite> howlSelectedSprite;
  std::vector<platform::Ref<platform::GameObject>> growlBuffLockPanels;
  std::vector<platform::Ref<platform::GameObject>> howlBuffLockPanels;
  std::vector<platform::Ref<platform::UILabel>> growlBuff_DescriptionLabels;
  std::vector<platform::Ref<platform::UILabel>> howlBuff_DescriptionLabels;
  std::vector<platform::Ref<platform::UISprite>> buff_GrowlCurSelectionSprites;
  std::vector<platform::Ref<platform::UISprite>> buff_HowlCurSelectionSprites;
  std::vector<platform::Ref<platform::UISprite>> buff_effectIncreaseSprites;
  std::vector<platform::Ref<platform::UISprite>> buff_durationIncreaseSprites;
  platform::Ref<platform::UILabel> buff_effectAmountLabel;
  platform::Ref<platform::UILabel> buff_durationAmountLabel;
  platform::Ref<platform::UILabel> buff_PointsAvailable;
  platform::Ref<MenuTabs> tabs;

  void ShowEffect(int level, const std::string& amount);
  void ShowDuration(int level, const std::string& amount);
  void ShowPoints(int points);
  // Shows the page of one kind and hides the other, with their tab sprites.
  void ShowPage(BuffKind kind);
  // Selection sprite `index` of a kind lit or plain; MarkOnly lights one and dims the rest (-1:
  // none lit).
  void Mark(BuffKind kind, int index, bool lit);
  void MarkOnly(BuffKind kind, int index);
  // The last howl is still behind its lock (false when there is no such lock panel).
  bool LastHowlLocked() const;
  // Hides the buff's lock panel and enables its description; an index past the buffs is ignored.
  void Unlock(BuffKind kind, int index);
  void Open();
};

}  // namespace tw::hud
