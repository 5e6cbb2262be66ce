/*
 * Keeps the numbers behind the family slots: health, the bonding meter, the looks of each kind and
 * the pack member nearest a point. The slot state lives in members, which the restore and pack
 * code use directly. The look-ups take raw indexes and answer empty or 0 outside their tables.
 * RestoreMemberHealth works on animals that RestoreMembers has already created, so it must run
 * after it.
 */
#include "family/family.h"

#include "platform/data/field_list.h"

#include <cmath>

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/mate_aggressive_script.h"
#include "hud/family_slot_panels.h"
#include "player/player_controller.h"
#include "progression/attributes.h"

namespace tw::family {

Family::Family(core::SimManager& manager) : SimModule(manager) {
  // One level per slot, in slot order: slot 0 opens at 5 and slot 4 at 60. A change to
  // kFamilySlotCount needs a matching change here.
  constexpr std::array<int, kFamilySlotCount> kUnlockLevels{5, 15, 25, 40, 60};
  for (size_t s = 0; s < members.size(); ++s) members[s].mateunlockLevel = kUnlockLevels[s];
}

void Family::ShowBondPanel() {
  // A second call during a bond returns here, so the progress already made is kept.
  if (isBonding) return;
  isBonding = true;
  bondCompletion = 0;
  curBondAmount = 0.0f;
}

void Family::HideBondPanel() { isBonding = false; }

bool Family::HasMember(int slot) const {
  return slot >= 0 && slot < kFamilySlotCount &&
         members[static_cast<size_t>(slot)].mateAnimal.Get() != nullptr;
}

// Both indexes are checked before use, the kind first, because each kind has its own number of
// colours.
std::string Family::TextureFor(int kind, int colorIndex) const {
  if (kind < 0 || static_cast<size_t>(kind) >= animalColorStuff.size()) return {};
  const auto& colors = animalColorStuff[static_cast<size_t>(kind)].alternateAdultColors;
  if (colorIndex < 0 || static_cast<size_t>(colorIndex) >= colors.size()) return {};
  return colors[static_cast<size_t>(colorIndex)];
}

size_t Family::ColorCount(int kind) const {
  if (kind < 0 || static_cast<size_t>(kind) >= animalColorStuff.size()) return 0;
  return animalColorStuff[static_cast<size_t>(kind)].alternateAdultColors.size();
}

std::string Family::MaterialFor(int kind, int slot) const {
  if (kind < 0 || static_cast<size_t>(kind) >= animalColorStuff.size()) return {};
  const auto& mats = animalColorStuff[static_cast<size_t>(kind)].mateMaterials;
  if (slot < 0 || static_cast<size_t>(slot) >= mats.size()) return {};
  return mats[static_cast<size_t>(slot)];
}

void Family::UpdateMateHealthSliders() {
  hud::FamilySlotPanels* shown = panels.Get();
  if (!shown) return;
  for (int s = 0; s < kFamilySlotCount; ++s) {
    const FamilyMember& m = members[static_cast<size_t>(s)];
    // A slot with no maximum shows an empty bar instead of dividing by zero.
    shown->ShowHealth(s, m.mateMaxHealth > 0
                             ? static_cast<float>(m.mateCurrentHealth) / static_cast<float>(m.mateMaxHealth)
                             : 0.0f);
  }
}

void Family::InstantHeal(float fraction) {
  for (int s = 0; s < kFamilySlotCount; ++s) {
    FamilyMember& m = members[static_cast<size_t>(s)];
    // The cast drops the fraction: 0.33 of a maximum of 50 is 16.5, so 16 is added.
    m.mateCurrentHealth += static_cast<int>(fraction * static_cast<float>(m.mateMaxHealth));
    if (m.mateMaxHealth > 0) {
      if (hud::FamilySlotPanels* shown = panels.Get())
        shown->ShowHealth(s, static_cast<float>(m.mateCurrentHealth) / static_cast<float>(m.mateMaxHealth));
    }
  }
}

void Family::StepBondDecay() {
  // The fade speeds up with each completed stage: 0.002 a step at bondCompletion 0, 0.006 at 2. A
  // meter at 0 is left alone.
  if (isBonding && curBondAmount > 0.0f) curBondAmount += -0.002f * static_cast<float>(bondCompletion + 1);
}

void Family::RestoreMemberHealth() {
  const auto& attributes = sim.attributes;
  for (int i = 0; i < kFamilySlotCount; ++i) {
    const auto slot = static_cast<size_t>(i);
    platform::GameObject* member = members[slot].mateAnimal.Get();
    if (!member) continue;
    // Slot 0 reads roster entry 1, the same offset RestoreMember uses. The attribute arrays are
    // indexed by the pack index found there, not by the slot.
    const auto p = static_cast<size_t>(sim.saves.packIndexOrganization[slot + 1]);
    const float s1 = static_cast<float>(attributes.stat_1_EffectIncreaseAmount[p]);
    const float level = static_cast<float>(members[slot].mateCurrentLevel);
    // Replaces the maximum RestoreMember worked out from the level alone. With a first attribute
    // of 5 at level 6 this is 1.5 × 200 × 2 = 600; with 0 at level 1 it is 200.
    members[slot].mateMaxHealth =
        static_cast<int>(std::ceil((s1 / 10.0f + 1.0f) * 200.0f * ((level - 1.0f) / 5.0f + 1.0f)));
    members[slot].mateCurrentHealth = members[slot].mateMaxHealth;
    if (auto* fight = member->GetComponent<MateAggressiveScript>()) {
      fight->UpdateStatBoosters(
          attributes.stat_1_EffectIncreaseAmount[p], attributes.stat_2_EffectIncreaseAmount[p],
          attributes.stat_3_EffectIncreaseAmount[p], attributes.stat_4_EffectIncreaseAmount[p]);
    }
  }
}

// Changes the stored health only; unlike InstantHeal, it redraws no bar.
void Family::HealHurtMembers(float fraction) {
  for (size_t s = 0; s < members.size(); ++s) {
    if (!HasMember(static_cast<int>(s))) continue;
    if (members[s].mateCurrentHealth < members[s].mateMaxHealth) {
      members[s].mateCurrentHealth +=
          static_cast<int>(fraction * static_cast<float>(members[s].mateMaxHealth));
    }
  }
}

void ColorStuff::Describe(platform::FieldList<ColorStuff>& f) {
  f.Add("alternateAdultColors", &ColorStuff::alternateAdultColors);
  f.Add("mateMaterials", &ColorStuff::mateMaterials);
}

void Family::Describe(platform::FieldList<Family>& f) {
  f.Add("matePrefabs", &Family::matePrefabs);
  f.Add("animalColorStuff", &Family::animalColorStuff);
  f.Add("panels", &Family::panels);
}

platform::GameObject* Family::GetClosestPackMember(const glm::vec3& targetObjectPosition) const {
  player::PlayerController* p = sim.curPlayer.Get();
  platform::GameObject* closest = p ? &p->gameObject : nullptr;
  // The player is the starting candidate, whatever its level. The 0 used without a player is never
  // compared, because the first suitable member is then taken outright.
  float best = closest ? glm::distance(closest->transform.Position(), targetObjectPosition) : 0.0f;
  for (size_t s = 0; s < members.size(); ++s) {
    platform::GameObject* m = members[s].mateAnimal.Get();
    if (!m || !members[s].mateIsFollowing || !members[s].mateAliveStatus || members[s].mateCurrentLevel <= 4)
      continue;
    float d = glm::distance(m->transform.Position(), targetObjectPosition);
    // The strict comparison lets the earlier candidate win a tie. With the player 10 away, a level
    // 6 follower at 7 wins, while a level 4 one at 2 was already skipped.
    if (!closest || d < best) {
      closest = m;
      best = d;
    }
  }
  return closest;
}

}  // namespace tw::family
