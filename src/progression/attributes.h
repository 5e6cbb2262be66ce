#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/sim_module.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::hud {
class AttributesPanel;
class SkillPanel;
}  // namespace tw::hud

namespace tw::progression {

// Attribute points and skills. Every animal of the family keeps its attribute levels and its
// unspent points under its pack index; the skill levels in memory are the controlled animal's.
class Attributes : public core::SimModule {
 public:
  static void Describe(platform::FieldList<Attributes>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<Attributes>& methods);
  static constexpr int kMaxStatLevel = 10;
  static constexpr int kMaxSkillLevel = 3;  // skills 1 to 3; the fourth has one level

  // The texts of one element page of the skill menu, one entry per skill.
  struct SkillPage {
    static void Describe(platform::FieldList<SkillPage>& fields);
    std::vector<std::string> skillTitles;
    std::vector<std::string> skillDescriptions;
    std::vector<std::string> upgrade1Descriptions;
    std::vector<std::string> upgrade2Descriptions;
  };

  explicit Attributes(core::SimManager& manager) : SimModule(manager) {}

  std::array<int, 6> stat_1_EffectIncreaseAmount{};
  std::array<int, 6> stat_2_EffectIncreaseAmount{};
  std::array<int, 6> stat_3_EffectIncreaseAmount{};
  std::array<int, 6> stat_4_EffectIncreaseAmount{};
  int availableStatPoints = 0;

  int skillLevel1 = 0;
  int skillLevel2 = 0;
  int skillLevel3 = 0;
  int skillLevel4 = 0;
  int availableSkillPoints = 0;

  // Scene data.
  int curMenuElementIndex = 0;
  std::vector<SkillPage> skillPages;
  platform::Ref<hud::AttributesPanel> attributesPanel;
  platform::Ref<hud::SkillPanel> skillPanel;

  // The controlled animal's level of attribute 1 to 4 (0 for any other number).
  int CurrentStat(int stat) const;
  int CurrentStat1() const { return CurrentStat(1); }
  // The levels of attribute 1 to 4 of every pack index.
  std::array<int, 6>& StatLevels(int stat);

  // Attributes. IncreaseStat1..IncreaseStat4 are the menu's buttons.
  void IncreaseStat(int stat);
  void UpdateStatUpgrades(int stat);
  // One unspent point: -1 for the controlled animal, else the family slot's animal (stored only).
  void AddStatPoint(int tempPackIndex);
  void SubtractStatPoint();
  void RestoreStatPoints();
  void ShowAttributesPanel();

  // Skills. IncreaseSkill1..IncreaseSkill4 are the menu's buttons.
  void IncreaseSkill(int skill);
  void IncreaseSkill4();
  void UpdateSkillUpgrades(int skill);
  void AddSkillPoint(int tempPackIndex);
  void SubtractSkillPoint();
  void RestoreSkillPoints();
  // The first skill bought fixes the animal's element page for good.
  void LockElement();
  void ShowSkillPanel();
  int GetSkill1Level() const { return skillLevel1; }
  int GetSkill2Level() const { return skillLevel2; }
  // The element page the menu shows; none when curMenuElementIndex is past the scene's pages.
  const SkillPage* CurrentSkillPage() const;

 private:
  template <class Self>
  static auto& LevelsOf(Self& self, int stat);
  int& SkillLevel(int skill);
  void PassStatBoosters();
  void PassAbilityLevels();
  std::string Key(std::string_view text) const;
};

}  // namespace tw::progression
