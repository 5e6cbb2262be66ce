#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class UILabel;
}  // namespace tw::platform

namespace tw::hud {

// The menu's stats panel: level, health, experience, attack, crit, dodge, defence and speed, each
// a label the HUD fills with its text.
class StatsPanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<StatsPanel>& fields);
  std::string_view TypeName() const override { return "StatsPanel"; }

  // The panel's texts, in its order.
  struct Texts {
    std::string level, health, experience, attack, crit, dodge, defense, speed;
  };

  platform::Ref<platform::UILabel> stats_levelLabel;
  platform::Ref<platform::UILabel> stats_healthLabel;
  platform::Ref<platform::UILabel> stats_experienceLabel;
  platform::Ref<platform::UILabel> stats_attackLabel;
  platform::Ref<platform::UILabel> stats_critLabel;
  platform::Ref<platform::UILabel> stats_dodgeLabel;
  platform::Ref<platform::UILabel> stats_defenseLabel;
  platform::Ref<platform::UILabel> stats_speedLabel;

  void Show(Texts texts);
};

}  // namespace tw::hud
