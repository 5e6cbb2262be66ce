#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tw::quests {

// The quest a family member gives. Kills and boss fights are reported to every member's giver;
// the quests themselves are filled in with the quest log.
class QuestGiver : public platform::Component {
 public:
  std::string_view TypeName() const override { return "QuestGiver"; }

  void CheckForEnemyMatch(int /*animalIndex*/, const std::string& /*animalType*/) {}
  void CheckForBossMatch(int /*bossIndex*/) {}
};

// Hands f the quest giver of every family member that has one (members: the family's slot records).
template <class Members, class F>
void ForEachQuestGiver(const Members& members, F&& f) {
  for (const auto& member : members) {
    platform::GameObject* m = member.mateAnimal.Get();
    if (auto* giver = m ? m->GetComponent<QuestGiver>() : nullptr) f(*giver);
  }
}

}  // namespace tw::quests
