#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "family/family_member.h"
#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::hud {
class FamilySlotPanels;
}

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::family {

// The kind's looks: its textures by colour index and one material per family slot.
struct ColorStuff {
  std::vector<std::string> alternateAdultColors;
  std::vector<std::string> mateMaterials;
  static void Describe(platform::FieldList<ColorStuff>& fields);
};

// The family slots, bonding and member levels.
class Family : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Family>& fields);
  using ObjectRef = platform::Ref<platform::GameObject>;

  explicit Family(core::SimManager& manager);

  std::array<FamilyMember, kFamilySlotCount> members;

  // Bonding.
  bool isBonding = false;
  float curBondAmount = 0.0f;
  int bondCompletion = 0;
  int currentBondIndex = 0;
  ObjectRef curBondTarget;  // the wild animal offered for bonding

  // Scene data: templates and looks per kind.
  std::vector<std::string> matePrefabs;  // member template of each kind
  std::vector<ColorStuff> animalColorStuff;

  // What the family menu shows of each slot.
  platform::Ref<hud::FamilySlotPanels> panels;

  bool HasMember(int slot) const;
  // At start-up: each slot's member or egg from the store, the old ones gone.
  void RestoreMembers();
  // The texture of colour index c of kind a, or empty when either is outside the tables.
  std::string TextureFor(int kind, int colorIndex) const;
  std::string MaterialFor(int kind, int slot) const;
  // How many colours kind a has, 0 outside the table.
  size_t ColorCount(int kind) const;

  // A member's level-up (the roster's own rules).
  void MateGainLevel(int /*slot*/) {}
  void UpdateMateHealthSliders();
  // The slot's animal died (after a take-over, the slot holds the one that died).
  void MateKilled(int /*slot*/) {}
  // The bond offer; the panel's widgets come with bonding.
  void ShowBondPanel();
  void HideBondPanel();
  // The meter step's part: a bond under way fades a little every step.
  void StepBondDecay();
  // At the late start: each member's health from its first attribute and its level, and its
  // fight stats from its attributes.
  void RestoreMemberHealth();
  // The instant heal: every member gains the integer part of fraction × its maximum, uncapped.
  void InstantHeal(float fraction);
  // Channelled healing: each hurt member gains the integer part of fraction × its maximum.
  void HealHurtMembers(float fraction);

  // What wild animals ask of the family.
  // The player or the closest member that exists, follows, lives and is above level 4.
  platform::GameObject* GetClosestPackMember(const glm::vec3& targetObjectPosition) const;
  // A wild animal's bite on a member; true when the member is down. Filled in with the members.
  bool MateHit(platform::GameObject* /*enemy*/, int /*dmgAmount*/, int /*mateIndex*/) { return false; }
  void FoundMate(platform::GameObject* /*mate*/, int /*enemyIndex*/) {}
  void LeftMate() {}

 private:
  void RestoreMember(int slot);
};

}  // namespace tw::family
