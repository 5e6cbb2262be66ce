#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/method_table.h"
#include "platform/time/routine.h"

namespace tw::core {

class SimManager;

// One topic of the simulation manager's state and operations. Modules reach each other through
// the manager: sim.experience.GainExperience(150, "").
class SimModule {
 public:
  explicit SimModule(SimManager& manager) : sim(manager) {}
  SimModule(const SimModule&) = delete;
  SimModule& operator=(const SimModule&) = delete;
  virtual ~SimModule() = default;

  SimManager& sim;
};

// The manager a name registered on it was called on.
SimManager& ManagerOf(platform::Component& component);
// The manager's module at a position in the order it built them.
SimModule& ModuleAt(SimManager& manager, size_t index);

// What a module's static AddMethods is given to put the names it answers into the manager's table:
//
//   void Vitals::AddMethods(ModuleMethods<Vitals>& m) { m.Add("GainHealth", &Vitals::GainHealth); }
//
// The manager hands each module one, bound to the module's place among its modules.
// A delayed call, a routine started by name and a HUD button bound to the name all reach the module.
template <class M>
class ModuleMethods {
 public:
  ModuleMethods(platform::MethodTable& table, size_t index) : table_(table), index_(index) {}

  // An operation of the module.
  void Add(std::string name, void (M::*op)()) {
    table_.AddCall(std::move(name),
                   [index = index_, op](platform::Component& c) { (Locate(c, index).*op)(); });
  }
  // A call with its own arguments: m.Add("LoadSave1", [](SaveSlots& s) { s.LoadSave(0); }).
  void Add(std::string name, void (*fn)(M&)) {
    table_.AddCall(std::move(name), [index = index_, fn](platform::Component& c) { fn(Locate(c, index)); });
  }
  // A routine of the module, started on the manager under the same name.
  void AddRoutine(std::string name, platform::Routine (*start)(M&)) {
    table_.AddCall(name, [index = index_, start, name](platform::Component& c) {
      c.StartRoutine(name, start(Locate(c, index)));
    });
  }

 private:
  static M& Locate(platform::Component& c, size_t index) {
    return static_cast<M&>(ModuleAt(ManagerOf(c), index));
  }

  platform::MethodTable& table_;
  size_t index_;
};

}  // namespace tw::core
