#pragma once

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

// What a module's static AddMethods is given to put the names it answers into the manager's table:
//
//   void Vitals::AddMethods(ModuleMethods<Vitals>& m) { m.Add("GainHealth", &Vitals::GainHealth); }
//
// The manager hands each module one, bound to where it keeps that module.
// A delayed call, a routine started by name and a HUD button bound to the name all reach the module.
template <class M>
class ModuleMethods {
 public:
  using Locate = M& (*)(SimManager&);
  ModuleMethods(platform::MethodTable& table, Locate locate) : table_(table), locate_(locate) {}

  // An operation of the module.
  void Add(std::string name, void (M::*op)()) {
    table_.AddCall(std::move(name),
                   [locate = locate_, op](platform::Component& c) { (locate(ManagerOf(c)).*op)(); });
  }
  // A call with its own arguments: m.Add("LoadSave1", [](SaveSlots& s) { s.LoadSave(0); }).
  void Add(std::string name, void (*fn)(M&)) {
    table_.AddCall(std::move(name),
                   [locate = locate_, fn](platform::Component& c) { fn(locate(ManagerOf(c))); });
  }
  // A routine of the module, started on the manager under the same name.
  void AddRoutine(std::string name, platform::Routine (*start)(M&)) {
    table_.AddCall(name, [locate = locate_, start, name](platform::Component& c) {
      c.StartRoutine(name, start(locate(ManagerOf(c))));
    });
  }

 private:
  platform::MethodTable& table_;
  Locate locate_;
};

}  // namespace tw::core
