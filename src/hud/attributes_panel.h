#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

class MenuTabs;

// The attributes tab: for each of the four attributes a row of level sprites and an amount
// label, and the unspent points. It sits on the tab's own object.
class AttributesPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<AttributesPanel>& fields);
  std::string_view TypeName() const override { return "AttributesPanel"; }

  std::vector<platform::Ref<platform::UISprite>> stat_1_IncreaseSprites;
  std::vector<platform::Ref<platform::UISprite>> stat_2_IncreaseSprites;
  std::vector<platform::Ref<platform::UISprite>> stat_3_IncreaseSprites;
  std::vector<platform::Ref<platform::UISprite>> stat_4_IncreaseSprites;
  platform::Ref<platform::UILabel> stat_1_effectAmountLabel;
  platform::Ref<platform::UILabel> stat_2_effectAmountLabel;
  platform::Ref<platform::UILabel> stat_3_effectAmountLabel;
  platform::Ref<platform::UILabel> stat_4_effectAmountLabel;
  platform::Ref<platform::UILabel> statPointsAvailable;
  platform::Ref<MenuTabs> tabs;

  // Row `stat` (1 to 4) at `level`: its sprites and "+level".
  void ShowStat(int stat, int level);
  void ShowPoints(int points);
  // Shows this tab, closing the others.
  void Open();
};

}  // namespace tw::hud
