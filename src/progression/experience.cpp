/*
 * Turns experience into levels, points and pack ranks. GainExperience adds the amount to the
 * controlled animal, gives a fifth to family members, and calls GainLevel when the threshold is
 * reached; GainLevel refreshes the vitals, stores the level, completes achievements and hands out
 * points. An achievement may pay experience and so re-enter GainExperience, which is why values
 * are stored in a careful order. RefreshRanks works separately, from the levels as they stand.
 */
#include "progression/experience.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/saturating_sum.h"
#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "hud/experience_panel.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/attributes.h"
#include "progression/buffs.h"

namespace tw::progression {

namespace keys = core::keys;

void Experience::Ranks::Describe(platform::FieldList<Ranks>& f) {
  f.Add("rankName", &Ranks::rankName);
  f.Add("isAvailable", &Ranks::isAvailable);
}

// packRankLevels is not a scene field, so the scene may list another number of ranks than there
// are levels; RefreshRanks bounds its index for that.
void Experience::Describe(platform::FieldList<Experience>& f) {
  f.Add("possiblePackRanks", &Experience::possiblePackRanks);
  f.Add("panel", &Experience::panel);
  f.Add("levelUpSound", &Experience::levelUpSound);
}

// Level 1 needs 1000; level 2 needs ((2^1.28 - 1) / 3 + 1) * 1000, about 1476.1, rounded up to
// 1477. A level below 1 counts as 1.
int Experience::ThresholdFor(int level) {
  const float l = static_cast<float>(std::max(level, 1));
  return static_cast<int>(std::ceil(((std::pow(l, 1.28f) - 1.0f) / 3.0f + 1.0f) * 1000.0f));
}

// Grows by 500 a level: 1000 at level 1, 1500 at level 2.
int Experience::MateThresholdFor(int level) {
  return static_cast<int>(std::ceil((static_cast<float>(level - 1) * 0.5f + 1.0f) * 1000.0f));
}

void Experience::GainExperience(int expGain, std::string_view textToAdd) {
  auto& saves = sim.saves;
  auto& fam = sim.family;
  platform::Preferences& prefs = sim.Prefs();
  // The bonus is added before the family's share is taken, so members profit too. At effect level
  // 4 a gain of 250 grows by 7 percent, 17.5 cut to 17, and members get 267 / 5 = 53.
  if (sim.buffs.HowlBuffActive(1)) {
    expGain += static_cast<int>((0.005f * static_cast<float>(sim.buffs.buffEffectIncreaseAmount) + 0.05f) *
                                static_cast<float>(expGain));
  }
  curExperience = core::SaturatingSum(curExperience, expGain);
  core::SimEvents::Raise(sim.events.gainedExperience, expGain);
  for (int s = 0; s < family::kFamilySlotCount; ++s) {
    if (!fam.HasMember(s)) continue;
    const auto i = static_cast<size_t>(s);
    fam.members[i].mateCurExperience = core::SaturatingSum(fam.members[i].mateCurExperience, expGain / 5);
    if (fam.members[i].mateCurExperience >= fam.members[i].mateExperienceToNextLevel) {
      if (fam.members[i].mateCurrentLevel < kMaxLevel) {
        fam.MateGainLevel(s);
      } else {
        // At the top level the total is held at the threshold instead of growing on.
        fam.members[i].mateCurExperience = fam.members[i].mateExperienceToNextLevel;
      }
    }
    keys::AnimalKey(key_, saves.savedGameIndex, saves.curAnimalIndex, saves.packIndexOrganization[i + 1],
                    keys::kWolfExperience);
    prefs.SetInt(key_, fam.members[i].mateCurExperience);
  }
  ShowExperienceGain(std::to_string(expGain), textToAdd);
  if (curExperience >= experienceToNextLevel) {
    if (curLevel < kMaxLevel) {
      // Called once per gain; what exceeds the threshold stays in curExperience.
      GainLevel();
    } else {
      curExperience = experienceToNextLevel;
    }
  }
  // Composed only after GainLevel, because a nested gain reuses key_ and because GainLevel lowers
  // curExperience.
  keys::AnimalKey(key_, saves.savedGameIndex, saves.curAnimalIndex, saves.curPackIndex,
                  keys::kWolfExperience);
  prefs.SetInt(key_, curExperience);
  UpdateExperienceDisplay();
  sim.hud.UpdateStatsPanel();
}

void Experience::GainLevel() {
  auto& saves = sim.saves;
  platform::Preferences& prefs = sim.Prefs();
  const int s = saves.savedGameIndex;
  const int a = saves.curAnimalIndex;
  const int p = saves.curPackIndex;
  // The level this level-up reached. An achievement below pays experience, which may level up
  // again inside this call: the rest of this level-up still belongs to this level.
  const int newLevel = ++curLevel;
  core::SimEvents::Raise(sim.events.leveledUp);
  // Has to come before the new threshold is set: the cost is that of the level just left.
  curExperience -= experienceToNextLevel;
  sim.hud.PlayOnce(levelUpSound);
  experienceToNextLevel = ThresholdFor(newLevel);

  // The new maximum must be known before health is filled up to it.
  sim.vitals.CalculateMaxHealth();
  sim.vitals.curHealth = sim.vitals.maxHealth;
  if (player::PlayerController* player = sim.curPlayer.Get()) {
    player->SetStatsForLevel(newLevel);
    player->LeveledUp();
  }
  sim.vitals.MaxOutStats();
  UpdateExperienceDisplay();
  sim.familyPanels.RefreshMateInfo();

  // Stored before the achievements run. A nested level-up stores a higher level, which a later
  // write here would overwrite with the lower one.
  prefs.SetInt(keys::AnimalKey(s, a, p, keys::kWolfLevel), newLevel);

  // Pack index 0 is left out. The others change to stage 1 at level 5 and to stage 0 at level 15,
  // and the stage is stored even with no player present.
  if (p != 0 && (newLevel == 5 || newLevel == 15)) {
    const int stage = newLevel == 5 ? 1 : 0;
    if (player::PlayerController* player = sim.curPlayer.Get()) {
      player->SetDog(a, stage, saves.playerGenderIndex, saves.colorIndex,
                     sim.family.TextureFor(a, saves.colorIndex));
    }
    prefs.SetInt(keys::AnimalKey(s, a, p, keys::kWolfAge), stage);
  }

  sim.hud.MakeAnnouncement("LEVEL UP!");
  CheckHighestWolfLevel();

  // Pairs of level and achievement number: reaching level 25 completes achievement 9.
  static constexpr std::pair<int, int> kLevelAchievements[] = {{10, 8}, {25, 9}, {50, 10}, {100, 11}};
  for (const auto& [level, achievement] : kLevelAchievements) {
    if (newLevel == level) sim.achievements.AchievementCompleted(achievement);
  }

  HandleIncreasingPoints(newLevel);
  sim.hud.UpdateStatsPanel();

  std::string name = saves.GetPlayerName();
  std::string upper = name;
  // std::toupper is undefined for negative values other than EOF, so the characters pass through
  // unsigned char.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // The pop-up tells the level the animal stands at now: a level reached inside this one has
  // already offered its own, which this one replaces.
  sim.instructions.ShowSharePopup(upper + " LEVELED UP!",
                                  "My shark " + name + " reached LVL " + std::to_string(curLevel) + "!");
}

// Buff points fall on levels 5, 8, 11, attribute points on 3, 6, 9 and skill points on multiples
// of 5, so level 15 can give an attribute and a skill point. Unspent points count towards the
// limits: buffs stop at 20, which fills both upgrades.
void Experience::HandleIncreasingPoints(int newLevel) {
  const int l = newLevel;
  auto& buffs = sim.buffs;
  auto& attrs = sim.attributes;
  if (buffs.buffEffectIncreaseAmount + buffs.buffDurationIncreaseAmount + buffs.availableBuffPoints < 20 &&
      l > 4 && (l - 2) % 3 == 0) {
    buffs.AddBuffPoint(-1);
  }
  buffs.UnlockHowlsAndGrowls();
  const int statSum =
      attrs.CurrentStat(1) + attrs.CurrentStat(2) + attrs.CurrentStat(3) + attrs.CurrentStat(4);
  if (statSum + attrs.availableStatPoints <= 29 && l > 2 && (l - 2) % 3 == 1) attrs.AddStatPoint(-1);
  if (attrs.skillLevel1 + attrs.skillLevel2 + attrs.skillLevel3 + attrs.availableSkillPoints <= 9 && l > 4 &&
      l % 5 == 0) {
    attrs.AddSkillPoint(-1);
  }
}

void Experience::UpdateExperienceDisplay() {
  if (hud::ExperiencePanel* p = panel.Get()) p->ShowExperience(curExperience, experienceToNextLevel);
}

void Experience::ShowExperienceGain(std::string_view announceText, std::string_view secondaryText) {
  if (hud::ExperiencePanel* p = panel.Get()) p->ShowGain(announceText, secondaryText);
}

void Experience::CheckHighestWolfLevel() {
  highestWolfLevel = curLevel;
  for (const auto& member : sim.family.members)
    highestWolfLevel = std::max(highestWolfLevel, member.mateCurrentLevel);
}

// Recomputed at each call, so levels gained by family members count.
int Experience::GetPlayerLevel() {
  CheckHighestWolfLevel();
  return highestWolfLevel;
}

// Searches the stored levels of the current save. Starting from curLevel keeps the result from
// falling below the level in memory.
int Experience::CheckHighestGameLevel() const {
  const platform::Preferences& prefs = sim.Prefs();
  int highest = curLevel;
  for (int k = 0; k < core::SaveSlots::kKindCount; ++k) {
    for (int p = 0; p < 6; ++p) {
      highest =
          std::max(highest, prefs.GetInt(keys::AnimalKey(sim.saves.savedGameIndex, k, p, keys::kWolfLevel)));
    }
  }
  return highest;
}

void Experience::RefreshRanks() {
  // The top ranks taken last time are free again: a second computation gives the same ranks.
  if (sceneRankAvailability_.size() != possiblePackRanks.size()) {
    sceneRankAvailability_.clear();
    for (const Ranks& rank : possiblePackRanks) sceneRankAvailability_.push_back(rank.isAvailable);
  }
  for (size_t k = 0; k < possiblePackRanks.size(); ++k)
    possiblePackRanks[k].isAvailable = sceneRankAvailability_[k];
  const auto& org = sim.saves.packIndexOrganization;
  const int rankCount = static_cast<int>(possiblePackRanks.size());
  for (int i = 0; i < 6; ++i) {
    // Inverts packIndexOrganization: finds the position that holds pack index i. Position 0 is the
    // controlled animal, position r is family member r - 1, and an index found nowhere keeps its
    // former rank.
    int r = -1;
    for (int pos = 0; pos < 6; ++pos) {
      if (org[static_cast<size_t>(pos)] == i) {
        r = pos;
        break;
      }
    }
    if (r < 0) continue;
    const int level = r == 0 ? curLevel : sim.family.members[static_cast<size_t>(r - 1)].mateCurrentLevel;
    // Searches from the top for a free rank whose level is reached; rank 0 is the fallback without
    // a test. With no ranks k starts at -1 and is set to 0 below.
    int k = std::min(6, rankCount - 1);
    for (; k > 0; --k) {
      const bool reached = level >= packRankLevels[static_cast<size_t>(std::min(k, 6))];
      if (reached && possiblePackRanks[static_cast<size_t>(k)].isAvailable) break;
    }
    if (k < 0) k = 0;
    // The top three ranks go to one animal each, lower pack indices first. With seven ranks, two
    // animals at level 80 get rank 6 and rank 5.
    if (rankCount > 0 && k >= rankCount - 3) possiblePackRanks[static_cast<size_t>(k)].isAvailable = false;
    packRanks[static_cast<size_t>(i)] = k;
  }
}

// Takes the normal path, so the howl bonus and the family share apply.
void Experience::ForceGainXP() { GainExperience(1000, ""); }

void Experience::AddMethods(core::ModuleMethods<Experience>& m) {
  m.Add("ForceGainXP", &Experience::ForceGainXP);
}

}  // namespace tw::progression
