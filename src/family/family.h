#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class UISlider;
class UILabel;
class UISprite;
}  // namespace tw::platform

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

// The five family slots, bonding and member levels.
class Family : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Family>& fields);
  using ObjectRef = platform::Ref<platform::GameObject>;

  explicit Family(core::SimManager& manager) : SimModule(manager) {}

  std::array<ObjectRef, 5> mateAnimals;
  std::array<ObjectRef, 5> eggObjects;
  std::array<int, 5> mateunlockLevels{5, 15, 25, 40, 60};
  std::array<int, 5> mateCurExperience{1, 1, 1, 1, 1};
  std::array<int, 5> mateExperienceToNextLevel{1000, 1000, 1000, 1000, 1000};
  std::array<int, 5> mateCurrentLevel{1, 1, 1, 1, 1};
  std::array<int, 5> mateMaxHealth{200, 200, 200, 200, 200};
  std::array<int, 5> mateCurrentHealth{200, 200, 200, 200, 200};
  std::array<bool, 5> mateIsFollowing{true, true, true, true, true};
  std::array<bool, 5> mateAliveStatus{true, true, true, true, true};

  // Bonding.
  bool isBonding = false;
  float curBondAmount = 0.0f;
  int bondCompletion = 0;
  int currentBondIndex = 0;
  ObjectRef curBondTarget;  // the wild animal offered for bonding

  // Scene data: templates and looks per kind.
  std::vector<std::string> matePrefabs;  // member template of each kind
  std::vector<ColorStuff> animalColorStuff;

  // Family panels, per slot.
  std::array<ObjectRef, 5> mateEmptyPanels;
  std::array<ObjectRef, 5> mateFilledPanels;
  std::array<ObjectRef, 5> mateEggPanels;
  std::array<ObjectRef, 5> mateActionsPanels;
  std::array<ObjectRef, 5> mateReleasePanels;
  std::array<ObjectRef, 5> mateBreedButtons;
  std::array<ObjectRef, 5> mateHatchButtons;
  std::array<platform::Ref<platform::UISlider>, 5> mateHealthSlider;

  bool HasMember(int slot) const;
  // The texture of colour index c of kind a, or empty when either is outside the tables.
  std::string TextureFor(int kind, int colorIndex) const;
  std::string MaterialFor(int kind, int slot) const;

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
  // Channelled healing: each hurt member gains the integer part of fraction × its maximum.
  void HealHurtMembers(float fraction);

  // What wild animals ask of the family.
  // The player or the closest member that exists, follows, lives and is above level 4.
  platform::GameObject* GetClosestPackMember(const glm::vec3& targetObjectPosition) const;
  // A wild animal's bite on a member; true when the member is down. Filled in with the members.
  bool MateHit(platform::GameObject* /*enemy*/, int /*dmgAmount*/, int /*mateIndex*/) { return false; }
  void FoundMate(platform::GameObject* /*mate*/, int /*enemyIndex*/) {}
  void LeftMate() {}
};

}  // namespace tw::family
