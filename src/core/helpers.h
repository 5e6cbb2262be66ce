#pragma once

#include <string>
#include <utility>

#include "core/sim_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_label.h"

// The small helpers game code shares: the live manager, and writes through a reference that
// may be empty (an unwired widget shows nothing, as in the scene data).
namespace tw::core {

// The live manager, or none outside a game scene.
inline SimManager* Sim() { return SimManager::instance; }

inline void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

template <class C>
void SetComponentEnabled(const platform::Ref<C>& component, bool enabled) {
  if (C* c = component.Get()) c->SetEnabled(enabled);
}

inline void SetText(const platform::Ref<platform::UILabel>& label, std::string text) {
  if (platform::UILabel* l = label.Get()) l->text = std::move(text);
}

}  // namespace tw::core
