#pragma once

#include <array>
#include <string>

#include "core/sim_module.h"
#include "family/family_member.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::family {

class EggTimer;

// Eggs, hatching and pups.
class Breeding : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Breeding>& fields);
  explicit Breeding(core::SimManager& manager) : SimModule(manager) {}

  std::string eggPrefab;  // the egg template
  bool isHatching = false;
  std::array<platform::Ref<EggTimer>, kFamilySlotCount> eggTimers;  // the countdown of each slot's egg panel

  // The countdown ran out: the slot's hatch button shows.
  void EggReadyToHatch(int eggIndex, int eggSpotIndex);
};

}  // namespace tw::family
