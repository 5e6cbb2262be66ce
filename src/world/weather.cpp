/*
 * Schedules and registers ChangeWeather under one string, so both must change together.
 */
#include "world/weather.h"

#include "core/sim_manager.h"

namespace tw::world {

void Weather::ScheduleFirstChange() { sim.Invoke("ChangeWeather", 120.0f); }

void Weather::AddMethods(core::ModuleMethods<Weather>& m) { m.Add("ChangeWeather", &Weather::ChangeWeather); }

}  // namespace tw::world
