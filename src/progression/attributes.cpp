/*
 * Spends, grants and restores the attribute and skill points of the animal in play, and writes
 * each change to the preferences at once. A purchase checks the points and the cap, raises the
 * level, stores it, refreshes the panel, takes the point and passes the four levels to the player.
 * Attribute levels are held in memory for six pack animals, but skill levels and both point counts
 * only for the current one. The two restore methods must therefore run again after a change of
 * slot, kind or pack animal.
 */
#include "progression/attributes.h"

#include <algorithm>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family_member.h"
#include "family/family_panels.h"
#include "hud/attributes_panel.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "hud/skill_panel.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "player/player_controller.h"

namespace tw::progression {
namespace keys = core::keys;

namespace {

// Ordered by stat number less one: stat 2 uses entry 1. The skill keys below follow the same rule.
constexpr std::string_view kStatKeys[] = {keys::kStat1EffectIncreaseAmount, keys::kStat2EffectIncreaseAmount,
                                          keys::kStat3EffectIncreaseAmount, keys::kStat4EffectIncreaseAmount};
constexpr std::string_view kSkillKeys[] = {keys::kSkill1Level, keys::kSkill2Level, keys::kSkill3Level,
                                           keys::kSkill4Level};
// Three names for skills 1 to 3. The fourth takes its name from the element page, so it must not
// be looked up here.
constexpr const char* kSkillNames[] = {"Enhanced Senses", "Quick Recovery", "Killer Instincts"};

// A stored level outside what play can reach reads as the nearest one play can.
int StoredLevel(const platform::Preferences& prefs, const std::string& key, int cap) {
  // With a cap of 1, a stored 99 reads as 1 and a stored -2 as 0. The stored value itself is left
  // alone.
  return std::clamp(prefs.GetInt(key), 0, cap);
}

// A negative tempPackIndex means the animal in play, whose count lives in memory as mine and is
// stored along with the change. Otherwise it is a family slot, and an index past the last slot
// does nothing.
void AddPoint(core::SimManager& sim, int tempPackIndex, std::string_view key, int& mine) {
  const auto& saves = sim.saves;
  if (tempPackIndex < 0) {
    ++mine;
    sim.Prefs().SetInt(keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, saves.curPackIndex, key),
                       mine);
    return;
  }
  if (tempPackIndex >= family::kFamilySlotCount) return;
  // Entry 0 of the order is skipped: family slot 0 reads entry 1, slot 2 reads entry 3.
  const int p = saves.packIndexOrganization[static_cast<size_t>(tempPackIndex) + 1];
  const std::string k = keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, p, key);
  // A family member has no point count in memory, so the stored number is read, raised and written
  // back.
  sim.Prefs().SetInt(k, sim.Prefs().GetInt(k) + 1);
}

}  // namespace

// Built from the current pack index on each call, so after a swap the same text names another
// animal's entry.
std::string Attributes::Key(std::string_view text) const {
  const auto& saves = sim.saves;
  return keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, saves.curPackIndex, text);
}

// A template over Self lets the const and the non-const caller share one switch; for a const
// object the result is a const reference. A number outside 1 to 4 falls to the first stat, so
// callers check the range themselves.
template <class Self>
auto& Attributes::LevelsOf(Self& self, int stat) {
  switch (stat) {
    case 2:
      return self.stat_2_EffectIncreaseAmount;
    case 3:
      return self.stat_3_EffectIncreaseAmount;
    case 4:
      return self.stat_4_EffectIncreaseAmount;
    default:
      return self.stat_1_EffectIncreaseAmount;
  }
}

std::array<int, 6>& Attributes::StatLevels(int stat) { return LevelsOf(*this, stat); }

int Attributes::CurrentStat(int stat) const {
  const int p = sim.saves.curPackIndex;
  // The level arrays have six entries. An invalid pack index or stat reads as 0, so panels and
  // boosters get a harmless level.
  if (p < 0 || p >= 6 || stat < 1 || stat > 4) return 0;
  return LevelsOf(*this, stat)[static_cast<size_t>(p)];
}

// Returns a reference so that callers can write the level through it. Numbers other than 2, 3 and
// 4 give skill 1, which is why the callers check first.
int& Attributes::SkillLevel(int skill) {
  switch (skill) {
    case 2:
      return skillLevel2;
    case 3:
      return skillLevel3;
    case 4:
      return skillLevel4;
    default:
      return skillLevel1;
  }
}

// Null when the scene has no page for curMenuElementIndex; buying skill 4 and fixing the element
// both depend on this.
const Attributes::SkillPage* Attributes::CurrentSkillPage() const {
  if (curMenuElementIndex < 0 || static_cast<size_t>(curMenuElementIndex) >= skillPages.size())
    return nullptr;
  return &skillPages[static_cast<size_t>(curMenuElementIndex)];
}

// Sends the four levels together, so the player needs no record of which one changed. Without a
// player nothing is sent or queued.
void Attributes::PassStatBoosters() {
  if (player::PlayerController* p = sim.curPlayer.Get())
    p->UpdateStatBoosters(CurrentStat(1), CurrentStat(2), CurrentStat(3), CurrentStat(4));
}

void Attributes::PassAbilityLevels() {
  if (player::PlayerController* p = sim.curPlayer.Get())
    p->SetAbilityLevels(skillLevel1, skillLevel2, skillLevel3, skillLevel4);
}

// ---- attributes ----

void Attributes::IncreaseStat(int stat) {
  const int p = sim.saves.curPackIndex;
  if (stat < 1 || stat > 4 || p < 0 || p >= 6) return;
  // A reference into the array, so raising it is already visible to CurrentStat, which the panel
  // refresh and the boosters below read.
  int& level = StatLevels(stat)[static_cast<size_t>(p)];
  if (availableStatPoints <= 0 || level >= kMaxStatLevel) return;
  ++level;
  sim.Prefs().SetInt(Key(kStatKeys[stat - 1]), level);
  UpdateStatUpgrades(stat);
  SubtractStatPoint();
  PassStatBoosters();
  // Health raises the maximum at once; the current health catches up by regeneration.
  if (stat == 1) sim.vitals.CalculateMaxHealth();
  sim.hud.UpdateStatsPanel();
}

void Attributes::UpdateStatUpgrades(int stat) {
  if (hud::AttributesPanel* panel = attributesPanel.Get()) panel->ShowStat(stat, CurrentStat(stat));
}

void Attributes::AddStatPoint(int tempPackIndex) {
  AddPoint(sim, tempPackIndex, keys::kAvailableStatPoints, availableStatPoints);
  // A point given to a family member leaves the count on the panel unchanged, as that shows the
  // animal in play.
  if (tempPackIndex >= 0) return;
  if (hud::AttributesPanel* panel = attributesPanel.Get()) panel->ShowPoints(availableStatPoints);
}

// Does not test whether a point is left; IncreaseStat does that beforehand. The event is raised
// while availableStatPoints still holds the old count.
void Attributes::SubtractStatPoint() {
  core::SimEvents::Raise(sim.events.spentPoint, "attribute");
  --availableStatPoints;
  sim.Prefs().SetInt(Key(keys::kAvailableStatPoints), availableStatPoints);
  if (hud::AttributesPanel* panel = attributesPanel.Get()) panel->ShowPoints(availableStatPoints);
}

void Attributes::RestoreStatPoints() {
  const platform::Preferences& prefs = sim.Prefs();
  const auto& saves = sim.saves;
  availableStatPoints = std::max(0, prefs.GetInt(Key(keys::kAvailableStatPoints)));
  for (int r = 0; r < 6; ++r) {
    // r is a place in the pack order and p the animal standing there. Levels are filed under p,
    // the way CurrentStat looks them up, and p must lie within 0 to 5 because the array access is
    // unchecked.
    const int p = saves.PackIndexAt(r);
    for (int stat = 1; stat <= 4; ++stat) {
      StatLevels(stat)[static_cast<size_t>(p)] = StoredLevel(
          prefs, keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, p, kStatKeys[stat - 1]),
          kMaxStatLevel);
    }
  }
  if (hud::AttributesPanel* panel = attributesPanel.Get()) panel->ShowPoints(availableStatPoints);
  // Has to follow the loop above, since the panel is filled from the levels just read.
  for (int stat = 1; stat <= 4; ++stat) UpdateStatUpgrades(stat);
  PassStatBoosters();
  // The maximum health was worked out before the attributes came back from the store (at the
  // start, after a kind change or a swap): work it out again, keeping the animal's share of it.
  auto& vitals = sim.vitals;
  // Taken before the recalculation overwrites it; the animal's share of health is measured against
  // this old maximum.
  const int before = vitals.maxHealth;
  vitals.CalculateMaxHealth();
  // With no earlier maximum there is no share to keep, and the division would be by zero.
  if (before > 0) {
    // For example, 60 of 80 with a new maximum of 100 becomes 75. The casts matter: in whole
    // numbers 60 / 80 would be 0. The fraction left at the end is cut off.
    vitals.curHealth = static_cast<int>(static_cast<float>(vitals.curHealth) / static_cast<float>(before) *
                                        static_cast<float>(vitals.maxHealth));
  }
  vitals.UpdateHealthSliders();
  sim.hud.UpdateStatsPanel();
}

void Attributes::ShowAttributesPanel() {
  if (hud::AttributesPanel* panel = attributesPanel.Get()) panel->Open();
  sim.hud.PlayClickSound();
  sim.familyPanels.RefreshMateInfo();
}

// ---- skills ----

void Attributes::IncreaseSkill(int skill) {
  // The fourth skill has its own conditions and a single level, so it leaves before the shared
  // path.
  if (skill == 4) {
    IncreaseSkill4();
    return;
  }
  if (skill < 1 || skill > 3) return;
  int& level = SkillLevel(skill);
  if (availableSkillPoints <= 0 || level >= kMaxSkillLevel) return;
  ++level;
  sim.Prefs().SetInt(Key(kSkillKeys[skill - 1]), level);
  UpdateSkillUpgrades(skill);
  SubtractSkillPoint();
  PassAbilityLevels();
  // Level 1 means the skill was just unlocked, so the popup and the choice of element come with
  // that step and not with later upgrades.
  if (level == 1) {
    sim.instructions.ShowSharePopup(
        "ABILITY UNLOCKED!",
        std::string("I unlocked the ") + kSkillNames[skill - 1] + " ability for my Shark!");
    LockElement();
  }
}

void Attributes::IncreaseSkill4() {
  // The fourth skill is the element page's own: without a page there is none to buy.
  const SkillPage* page = CurrentSkillPage();
  // Needs a page, a point, the skill not yet bought, and skill 3 at level 1 or higher.
  if (!page || availableSkillPoints <= 0 || skillLevel4 != 0 || skillLevel3 < 1) return;
  skillLevel4 = 1;
  sim.Prefs().SetInt(Key(keys::kSkill4Level), skillLevel4);
  UpdateSkillUpgrades(4);
  SubtractSkillPoint();
  PassAbilityLevels();
  // A page may list fewer than four titles; the name is then left empty instead of being read past
  // the end of the list.
  const std::string title = page->skillTitles.size() > 3 ? page->skillTitles[3] : std::string();
  sim.instructions.ShowSharePopup("ABILITY UNLOCKED!", "I unlocked the " + title + " ability for my Shark!");
  LockElement();
}

void Attributes::UpdateSkillUpgrades(int skill) {
  if (skill < 1 || skill > 4) return;
  if (hud::SkillPanel* panel = skillPanel.Get()) panel->ShowSkill(skill, SkillLevel(skill));
}

void Attributes::AddSkillPoint(int tempPackIndex) {
  AddPoint(sim, tempPackIndex, keys::kAvailableSkillPoints, availableSkillPoints);
  if (tempPackIndex >= 0) return;
  if (hud::SkillPanel* panel = skillPanel.Get()) panel->ShowPoints(availableSkillPoints);
}

void Attributes::SubtractSkillPoint() {
  core::SimEvents::Raise(sim.events.spentPoint, "skill");
  --availableSkillPoints;
  sim.Prefs().SetInt(Key(keys::kAvailableSkillPoints), availableSkillPoints);
  if (hud::SkillPanel* panel = skillPanel.Get()) panel->ShowPoints(availableSkillPoints);
}

void Attributes::RestoreSkillPoints() {
  const platform::Preferences& prefs = sim.Prefs();
  availableSkillPoints = std::max(0, prefs.GetInt(Key(keys::kAvailableSkillPoints)));
  // Skill 4 is either bought or not, so its cap is 1 and a stored 3 reads as 1; the others go up
  // to kMaxSkillLevel.
  for (int skill = 1; skill <= 4; ++skill)
    SkillLevel(skill) = StoredLevel(prefs, Key(kSkillKeys[skill - 1]), skill == 4 ? 1 : kMaxSkillLevel);
  PassAbilityLevels();
  hud::SkillPanel* panel = skillPanel.Get();
  if (panel) {
    panel->ShowPoints(availableSkillPoints);
    // Without a page the points are still shown, but icons and texts are left as they are.
    if (const SkillPage* page = CurrentSkillPage()) {
      panel->ShowIcons(curMenuElementIndex);
      panel->ShowTexts(page->skillTitles, page->skillDescriptions);
    }
  }
  // Stands outside the panel test because UpdateSkillUpgrades makes its own.
  for (int skill = 1; skill <= 4; ++skill) UpdateSkillUpgrades(skill);
}

void Attributes::LockElement() {
  const std::string key = Key(keys::kElementIndex);
  // The key's presence marks the element as fixed, not its value, so element 0 counts too. The
  // first lock stands and later calls return here; without a valid page nothing is written, and a
  // later call can still lock.
  if (sim.Prefs().HasKey(key) || !CurrentSkillPage()) return;
  sim.Prefs().SetInt(key, curMenuElementIndex);
  if (player::PlayerController* p = sim.curPlayer.Get()) p->SetElementIndex(curMenuElementIndex);
}

void Attributes::ShowSkillPanel() {
  hud::SkillPanel* panel = skillPanel.Get();
  if (panel) {
    panel->Open();
    panel->ShowPoints(availableSkillPoints);
  }
  // Stops at skill 3; the fourth is refreshed when it is bought and when the skills are restored.
  for (int skill = 1; skill <= 3; ++skill) UpdateSkillUpgrades(skill);
  sim.hud.PlayClickSound();
}

void Attributes::SkillPage::Describe(platform::FieldList<SkillPage>& f) {
  f.Add("skillTitles", &SkillPage::skillTitles);
  f.Add("skillDescriptions", &SkillPage::skillDescriptions);
  f.Add("upgrade1Descriptions", &SkillPage::upgrade1Descriptions);
  f.Add("upgrade2Descriptions", &SkillPage::upgrade2Descriptions);
}

// Points and levels are not listed, as they come from the preferences through the restore methods.
void Attributes::Describe(platform::FieldList<Attributes>& f) {
  f.Add("curMenuElementIndex", &Attributes::curMenuElementIndex);
  f.Add("skillPages", &Attributes::skillPages);
  f.Add("attributesPanel", &Attributes::attributesPanel);
  f.Add("skillPanel", &Attributes::skillPanel);
}

// The strings stand apart from the method names, so renaming a method leaves callers by name
// unaffected as long as its string stays.
void Attributes::AddMethods(core::ModuleMethods<Attributes>& m) {
  m.Add("IncreaseStat1", [](Attributes& a) { a.IncreaseStat(1); });
  m.Add("IncreaseStat2", [](Attributes& a) { a.IncreaseStat(2); });
  m.Add("IncreaseStat3", [](Attributes& a) { a.IncreaseStat(3); });
  m.Add("IncreaseStat4", [](Attributes& a) { a.IncreaseStat(4); });
  m.Add("UpdateStat1Upgrades", [](Attributes& a) { a.UpdateStatUpgrades(1); });
  m.Add("UpdateStat2Upgrades", [](Attributes& a) { a.UpdateStatUpgrades(2); });
  m.Add("UpdateStat3Upgrades", [](Attributes& a) { a.UpdateStatUpgrades(3); });
  m.Add("UpdateStat4Upgrades", [](Attributes& a) { a.UpdateStatUpgrades(4); });
  m.Add("SubtractStatPoint", &Attributes::SubtractStatPoint);
  m.Add("RestoreStatPoints", &Attributes::RestoreStatPoints);
  m.Add("ShowAttributesPanel", &Attributes::ShowAttributesPanel);
  m.Add("IncreaseSkill1", [](Attributes& a) { a.IncreaseSkill(1); });
  m.Add("IncreaseSkill2", [](Attributes& a) { a.IncreaseSkill(2); });
  m.Add("IncreaseSkill3", [](Attributes& a) { a.IncreaseSkill(3); });
  m.Add("IncreaseSkill4", &Attributes::IncreaseSkill4);
  m.Add("UpdateSkill1Upgrades", [](Attributes& a) { a.UpdateSkillUpgrades(1); });
  m.Add("UpdateSkill2Upgrades", [](Attributes& a) { a.UpdateSkillUpgrades(2); });
  m.Add("UpdateSkill3Upgrades", [](Attributes& a) { a.UpdateSkillUpgrades(3); });
  m.Add("UpdateSkill4Upgrades", [](Attributes& a) { a.UpdateSkillUpgrades(4); });
  m.Add("SubtractSkillPoint", &Attributes::SubtractSkillPoint);
  m.Add("RestoreSkillPoints", &Attributes::RestoreSkillPoints);
  m.Add("LockElement", &Attributes::LockElement);
  m.Add("ShowSkillPanel", &Attributes::ShowSkillPanel);
}

}  // namespace tw::progression
