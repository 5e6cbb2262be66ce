#pragma once

#include <string>

#include "platform/scene/component.h"

namespace tw::quests {

// The quest a family member gives. Kills and boss fights are reported to every member's giver;
// the quests themselves are filled in with the quest log.
class QuestGiver : public platform::Component {
 public:
  std::string_view TypeName() const override { return "QuestGiver"; }

  void CheckForEnemyMatch(int /*animalIndex*/, const std::string& /*animalType*/) {}
  void CheckForBossMatch(int /*bossIndex*/) {}
};

}  // namespace tw::quests
