#pragma once

#include <vector>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::hud {
class QuestPanels;
}

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::quests {

// Quest givers, the quest log and the collect meter.
class Quests : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Quests>& fields);
  explicit Quests(core::SimManager& manager) : SimModule(manager) {}

  std::vector<platform::Ref<platform::GameObject>> possibleMissionSpots;
  bool isCollecting = false;
  float collectCompletionAmount = 0.0f;
  platform::Ref<hud::QuestPanels> panels;  // what the HUD shows of the quests
  int collectingCompleted = 0;

  // Clears the stored quest of the member in a family slot.
  void ResetGiverData(int /*slot*/) {}

  // The collect and quest actions offered near items and members; filled in with the quest log.
  void ShowCollectAction(platform::GameObject* /*item*/) {}
  void HideCollectAction(platform::GameObject* /*item*/) {}
  void DisplayQuestActions(platform::GameObject* /*member*/) {}
  void HideAllQuestActions() {}
  void RepositionCollectGrid() {}

  // The meter step's part: the collect meter fills while collecting and drains slowly after.
  void StepCollecting();

  void CollectingComplete() {
    isCollecting = false;
    ++collectingCompleted;
  }
};

}  // namespace tw::quests
