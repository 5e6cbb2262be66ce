#pragma once

namespace tw::core {

class SimManager;

// One topic of the simulation manager's state and operations. Modules reach each other through
// the manager: sim.experience.GainExperience(150, "").
class SimModule {
 public:
  explicit SimModule(SimManager& manager) : sim(manager) {}
  SimModule(const SimModule&) = delete;
  SimModule& operator=(const SimModule&) = delete;

  SimManager& sim;
};

}  // namespace tw::core
