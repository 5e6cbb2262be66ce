/*
 * Rebuilds each family slot from the store. RestoreMembers hides the action panels, then
 * RestoreMember clears each slot and fills it with an egg, a member or nothing, depending on which
 * keys exist. An egg goes to the den and resumes its countdown; a member is created from its
 * kind's template and gets its level, health, experience and look. The slot's own numbers are set
 * before the created object is touched.
 */
#include <algorithm>
#include <cmath>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/stored_color.h"
#include "family/breeding.h"
#include "family/egg_timer.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "hud/family_slot_panels.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "world/dens.h"

// The family's restore from the store at start-up: each slot's member or egg as the active slot
// and kind saved it.
namespace tw::family {
namespace {

namespace keys = core::keys;
using core::ReadStoredColor;

}  // namespace

void Family::RestoreMembers() {
  sim.familyPanels.HideAllMateActionPanels();
  for (int slot = 0; slot < kFamilySlotCount; ++slot) RestoreMember(slot);
}

void Family::RestoreMember(int slot) {
  const platform::Preferences& prefs = sim.Prefs();
  const int s = sim.saves.savedGameIndex;
  const int a = sim.saves.curAnimalIndex;
  const auto i = static_cast<size_t>(slot);
  FamilyMember& m = members[i];

  hud::FamilySlotPanels* shown = panels.Get();
  if (shown) shown->ShowEmpty(slot, false);
  // Slots that end up with an egg or nothing return before a level is read, so they stay at 1
  // rather than keep the previous member's level.
  m.mateCurrentLevel = 1;
  platform::GameObject* member = m.mateAnimal.Get();
  platform::GameObject* egg = m.eggObject.Get();
  if (member || egg) {
    if (shown) shown->HideSlot(slot);
    // The reference is dropped at once: the object itself goes at the end of the frame.
    if (member) {
      sim.scene.Destroy(*member);
      m.mateAnimal.Reset();
    } else {
      sim.scene.Destroy(*egg);
      m.eggObject.Reset();
    }
  }

  const player::PlayerController* player = sim.curPlayer.Get();
  const glm::vec3 playerPos = player ? player->transform.Position() : glm::vec3(0.0f);

  // The egg is tested first and returns, so a slot with both keys saved comes back as an egg.
  if (prefs.HasKey(keys::SlotKindIndexed(s, a, keys::kHasEgg, slot))) {
    const int mother = prefs.GetInt(keys::SlotKindIndexed(s, a, keys::kEggSpotIndex, slot));
    const platform::GameObject* denCenter = sim.dens.CurrentDenCenter();
    // Without a current den the egg appears at the player, or at the origin if there is no player
    // either.
    const glm::vec3 at = denCenter ? denCenter->transform.Position() : playerPos;
    m.eggObject = sim.InstantiateTemplate(sim.breeding.eggPrefab, at, glm::quat(1, 0, 0, 0));
    const float timeLeft = prefs.GetFloat(keys::SlotKindIndexed(s, a, keys::kEggTimer, slot));
    // EggTimer stores 0 when it finishes, so a ready egg gets its button back here. Otherwise the
    // clock goes on from the saved value: 90 seconds left restarts at 90, with no deduction for
    // time away.
    if (timeLeft <= 0.0f) {
      if (shown) shown->ShowHatchButton(slot, true);
    } else if (EggTimer* timer = sim.breeding.eggTimers[i].Get()) {
      timer->StartClock(slot, mother, timeLeft);
    }
    if (shown) shown->ShowEgg(slot, true);
    return;
  }
  if (!prefs.HasKey(keys::SlotKindIndexed(s, a, keys::kHasMate, slot))) return;

  // The animal's own keys use its pack index, while the egg and member keys use the slot. The
  // offset of 1 matches RestoreMemberHealth.
  const int p = sim.saves.PackIndexAt(slot + 1);
  // Members level to 100 in play, but a saved level up to 200 is accepted as it stands.
  const int level = std::clamp(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfLevel)), 1, 200);
  const int color =
      core::SaveSlots::IndexOr(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfColor)), ColorCount(a), 0);
  // The cast also rejects a negative kind, which becomes a huge number and fails the test.
  const std::string memberTemplate =
      static_cast<size_t>(a) < matePrefabs.size() ? matePrefabs[static_cast<size_t>(a)] : std::string();
  platform::GameObject* created = sim.InstantiateTemplate(memberTemplate, playerPos, glm::quat(1, 0, 0, 0));
  m.mateAnimal = created;
  const bool grown = level >= 5;
  const int storedAge =
      core::SaveSlots::IndexOr(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfAge)), 3, 0);
  // The stored age counts only from level 5 to 14. Level 3 gives age 2 whatever was saved, and
  // level 20 gives 0.
  const int age = !grown ? 2 : level < 15 ? storedAge : 0;
  // The member keeps its saved level (the slot's level decides health, thresholds and unlocks).
  m.mateCurrentLevel = level;
  // Each five levels add another 200 health: level 1 gives 200, level 6 gives 400 and level 11
  // gives 600. RestoreMemberHealth later brings in the first attribute.
  const float levelFactor = static_cast<float>(level - 1) / 5.0f + 1.0f;
  m.mateMaxHealth = static_cast<int>(std::ceil(levelFactor * 200.0f));
  m.mateCurrentHealth = m.mateMaxHealth;
  // Experience only ever grows from 0.
  m.mateCurExperience = std::max(0, prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfExperience)));
  m.mateExperienceToNextLevel = progression::Experience::MateThresholdFor(level);
  // If no object was created, the slot keeps the numbers set above but holds no animal, so
  // HasMember answers false.
  if (!created) return;
  created->transform.SetPosition(sim.saves.GroundPointNear(playerPos, 3.0f));
  auto* controller = created->GetComponent<MateBehaviorController>();
  if (controller) controller->SetBondedMode(grown, slot);
  if (auto* fight = created->GetComponent<MateAggressiveScript>()) fight->UpdateStatsForLevel(level);
  if (controller) {
    const int gender =
        core::SaveSlots::IndexOr(prefs.GetInt(keys::AnimalKey(s, a, p, keys::kWolfGender)), 2, 0);
    controller->SetMateDetails(color, TextureFor(a, color), MaterialFor(a, slot), age, gender, level);
    controller->SetTinting(ReadStoredColor(prefs, keys::AnimalKey(s, a, p, keys::kWolfTint)));
  }
  if (shown) shown->ShowFilled(slot, true);
  if (controller) {
    // A saved pitch outside the range moves to the nearer end: 0.5 becomes 0.8.
    controller->SetPitch(std::clamp(prefs.GetFloat(keys::AnimalKey(s, a, p, keys::kWolfPitch)), 0.8f, 1.2f));
  }
}

}  // namespace tw::family
