#pragma once

#include "core/sim_module.h"

namespace tw::world {

// Weather: clear spells, storms, snow storms, fog and meteor showers.
class Weather : public core::SimModule {
 public:
  explicit Weather(core::SimManager& manager) : SimModule(manager) {}

  int weatherChanges = 0;
  void ChangeWeather() { ++weatherChanges; }
};

}  // namespace tw::world
