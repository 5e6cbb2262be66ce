/*
 * Builds a module of type M and records it in modules_. Own runs from the manager's member
 * initialisers, so modules are constructed in declaration order against a manager that is still
 * partly built, and a module's constructor must not use modules declared after it. Describe and
 * AddMethods are detected at compile time; where one is absent, its pointer stays null.
 */
#pragma once

// Every module's header and how the manager builds a module, included where a manager is
// built (beside its constructor): the compiler builds each module the manager names here.

#include <memory>
#include <utility>

#include "audio/game_audio.h"
#include "camera/camera_cuts.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "hud/settings.h"
#include "platform/data/field_list.h"
#include "player/player_actions_module.h"
#include "progression/achievements.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "props/loot_chests.h"
#include "quests/quests.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"
#include "world/dens.h"
#include "world/depth.h"
#include "world/flora.h"
#include "world/seasons.h"
#include "world/weather.h"

namespace tw::core {

template <class M>
M& SimManager::Own(const char* key) {
  auto module = std::make_unique<M>(*this);
  // The module lives on the heap, so this reference stays valid when modules_ grows and moves its
  // entries.
  M& made = *module;
  OwnedModule& owned = modules_.emplace_back(OwnedModule{key, std::move(module), &made, nullptr, nullptr});
  if constexpr (requires(platform::FieldList<M> & f) { M::Describe(f); })
    owned.fields = &platform::FieldsOf<M>;
  if constexpr (requires(ModuleMethods<M> & m) { M::AddMethods(m); }) {
    owned.addMethods = [](platform::MethodTable& table, size_t index) {
      ModuleMethods<M> methods(table, index);
      M::AddMethods(methods);
    };
  }
  return made;
}

}  // namespace tw::core
