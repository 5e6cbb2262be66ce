#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
class UISprite;
}  // namespace tw::platform

namespace tw::hud {

// The menu's achievements tab: one row per achievement, in the achievements' order, each with
// its star, its background and its two texts.
class AchievementPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<AchievementPanel>& fields);
  std::string_view TypeName() const override { return "AchievementPanel"; }

  struct Row {
    static void Describe(platform::FieldList<Row>& fields);
    platform::Ref<platform::UISprite> starSprite;
    platform::Ref<platform::UISprite> backgroundSprite;
    platform::Ref<platform::UILabel> titleLabel;
    platform::Ref<platform::UILabel> textLabel;
  };
  std::vector<Row> rows;

  // A row not earned yet: its texts, and the look the scene gave it.
  void ShowOpen(int index, std::string_view title, std::string_view text);
  // An earned row: a grey background and a full star.
  void ShowCompleted(int index);

 private:
  // The scene's look of a row, kept the first time the row is written.
  struct Look {
    bool kept = false;
    platform::Color background = platform::Color::White();
    std::string star;
  };
  Row* RowAt(int index);
  void KeepLook(int index);
  std::vector<Look> sceneLooks_;
};

}  // namespace tw::hud
