/*
 * Steps the collect meter up while collecting and down afterwards, passing each new value to the
 * HUD panels when they exist.
 */
#include "quests/quests.h"

#include "hud/quest_panels.h"
#include "platform/data/field_list.h"

namespace tw::quests {

void Quests::StepCollecting() {
  hud::QuestPanels* shown = panels.Get();
  if (isCollecting) {
    // About a hundred calls fill the meter; draining takes about ten times as many.
    collectCompletionAmount += 0.01f;
    if (shown) shown->ShowCollectProgress(collectCompletionAmount);
    if (collectCompletionAmount >= 1.0f) CollectingComplete();
  } else if (collectCompletionAmount > 0.0f) {
    collectCompletionAmount -= 0.001f;
    if (shown) shown->ShowCollectProgress(collectCompletionAmount);
  }
}

void Quests::Describe(platform::FieldList<Quests>& f) { f.Add("panels", &Quests::panels); }

}  // namespace tw::quests
