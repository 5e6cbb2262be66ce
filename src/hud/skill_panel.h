#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

class MenuTabs;

// The skills tab and the HUD buttons the skills unlock: for each of the four skills a row of
// level sprites, its title and description from the element page, and its ability button in the
// HUD's skill grid; the unspent skill points. It sits on the tab's own object.
class SkillPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<SkillPanel>& fields);
  std::string_view TypeName() const override { return "SkillPanel"; }

  std::vector<platform::Ref<platform::UISprite>> skill_1_LevelSprites;
  std::vector<platform::Ref<platform::UISprite>> skill_2_LevelSprites;
  std::vector<platform::Ref<platform::UISprite>> skill_3_LevelSprites;
  std::vector<platform::Ref<platform::UISprite>> skill_4_LevelSprites;
  platform::Ref<platform::GameObject> skillButton1;
  platform::Ref<platform::GameObject> skillButton2;
  platform::Ref<platform::GameObject> skillButton3;
  platform::Ref<platform::GameObject> skillButton4;
  platform::Ref<platform::UIGrid> skillGrid;
  std::vector<platform::Ref<platform::UISprite>> skillButtonSprites;
  platform::Ref<platform::UILabel> skillPointsAvailableLabel;
  std::vector<platform::Ref<platform::UILabel>> skillTitleLabels;
  std::vector<platform::Ref<platform::UILabel>> skillDescriptionLabels;
  platform::Ref<MenuTabs> tabs;

  // Skill `skill` (1 to 4) at `level`: its sprites, and its HUD button shown from level 1.
  void ShowSkill(int skill, int level);
  void ShowPoints(int points);
  // The button icons of element page `page`: "skill" + (page + 1) + "Icon" + (i + 1).
  void ShowIcons(int page);
  // The titles and descriptions of the current element page.
  void ShowTexts(const std::vector<std::string>& titles, const std::vector<std::string>& descriptions);
  void Open();
};

}  // namespace tw::hud
