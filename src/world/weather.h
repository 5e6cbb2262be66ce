#pragma once

#include "core/sim_module.h"

namespace tw::world {

// Weather: clear spells, storms, snow storms, fog and meteor showers.
class Weather : public core::SimModule {
 public:
  explicit Weather(core::SimManager& manager) : SimModule(manager) {}

  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Weather>& methods);

  int weatherChanges = 0;
  void ChangeWeather() { ++weatherChanges; }
  // The weather starts to change two minutes into the game.
  void ScheduleFirstChange();
};

}  // namespace tw::world
