/*
 * Keeps one selected growl and one selected howl for the controlled animal, runs their timed
 * effects, and spends buff points on two upgrades. A trigger calls an Activate method, which ends
 * a run still going, records the selected index as the applied one and books the matching End call
 * on the manager. The End undoes the applied index, whatever has been selected in between.
 * Selections, upgrade levels and points go to the preferences as they change. RestoreBuffPoints
 * has to run after the current save, animal and pack indices are set, because the keys are built
 * from them.
 */
#include "progression/buffs.h"

#include <algorithm>
#include <string>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family_member.h"
#include "hud/active_buff_icons.h"
#include "hud/hud.h"
#include "platform/data/field_list.h"
#include "platform/prefs/preferences.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/experience.h"

namespace tw::progression {
namespace keys = core::keys;
using hud::BuffKind;

namespace {

// The key follows the save, animal and pack indices as they stand at the call, so the same text
// names another entry once the controlled animal changes.
std::string AnimalKey(const core::SimManager& sim, std::string_view text) {
  const auto& saves = sim.saves;
  return keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, saves.curPackIndex, text);
}

}  // namespace

// ---- selection ----

void Buffs::Select(BuffKind kind, int index) {
  // A stored or bound index that names no buff selects nothing.
  if (index < 0 || index >= kBuffCount) return;
  // One body serves both kinds: the references below bind to the growl or the howl fields, so
  // assigning to them changes the members themselves.
  const bool growl = kind == BuffKind::Growl;
  bool& selected = growl ? growlBuffSelected : howlBuffSelected;
  int& selectedIndex = growl ? selectedGrowlBuffIndex : selectedHowlBuffIndex;
  const std::string key =
      AnimalKey(sim, growl ? keys::kSelectedGrowlBuffIndex : keys::kSelectedHowlBuffIndex);
  hud::BuffPanel* panel = buffPanel.Get();
  // The index outlives a deselection, so the flag has to be tested along with it. With growl 2
  // selected, choosing 2 clears the flag and deletes the key; choosing 2 once more fails this test
  // and selects it anew.
  if (selected && index == selectedIndex) {
    selected = false;
    if (panel) panel->Mark(kind, index, false);
    sim.Prefs().DeleteKey(key);
    return;
  }
  selectedIndex = index;
  selected = true;
  sim.Prefs().SetInt(key, index);
  if (panel) panel->MarkOnly(kind, index);
}

void Buffs::SetGrowlBuff(int index) { Select(BuffKind::Growl, index); }
void Buffs::SetHowlBuff(int index) { Select(BuffKind::Howl, index); }

// ---- growls ----

void Buffs::ActivateGrowlBuff() {
  // Read before EndActiveGrowlBuff clears the flag, so that prolonging a running growl does not
  // raise buffStarted again.
  const bool running = growlBuffIsActive;
  if (growlBuffIsActive) {
    // The pending end belongs to the earlier trigger. Left in place it would cut the renewed run
    // short: with 15 seconds and a new trigger at second 10, the growl would stop at 15 instead of
    // 25.
    sim.CancelInvoke("EndActiveGrowlBuff");
    EndActiveGrowlBuff();
  }
  // Tested after the old run has ended, so a growl deselected while it runs stops at the next
  // trigger and nothing replaces it.
  if (!growlBuffSelected) return;
  if (!running) core::SimEvents::Raise(sim.events.buffStarted, "growl");
  growlBuffIsActive = true;
  if (hud::ActiveBuffIcons* icons = activeBuffIcons.Get()) {
    icons->ShowActive(BuffKind::Growl, true);
    // Icon names count from 1 and indices from 0: index 3 asks for "growlbuff4".
    icons->SetIcons(BuffKind::Growl, "growlbuff" + std::to_string(selectedGrowlBuffIndex + 1));
  }
  sim.Invoke("StartGrowlCooldown", 0.01f);
  sim.Invoke("EndActiveGrowlBuff", static_cast<float>(buffDurationTime));
  ApplyGrowl(selectedGrowlBuffIndex);
}

// Passes the player the buff percentage and the attribute level as one sum, which lets
// RestoreGrowl end the buff by passing the attribute level alone. At effect level 4, with
// attribute 2 at level 3, growl 0 passes 0.5 * 4 + 5 + 3 = 10.
void Buffs::ApplyGrowl(int index) {
  // Recorded before the player is looked up, so GrowlBuffActive answers for this index even when
  // no player is there to take a number.
  appliedGrowl_ = index;
  player::PlayerController* p = sim.curPlayer.Get();
  if (!p) return;
  const float b = BuffPercentage();
  const auto stat = [this](int k) { return static_cast<float>(sim.attributes.CurrentStat(k)); };
  switch (index) {
    case 0:
      p->SetAttackDamageModifier(b + stat(2), 100.0f);
      break;
    case 1:
      p->SetAttackSpeed(b + stat(3), 100.0f);
      break;
    case 3:
      p->SetCritChance(b + stat(4), 10.0f);
      break;
    case 4:
      p->SetLifeSteal(true, buffEffectIncreaseAmount);
      break;
    default:  // 2, the defence growl, acts through the damage rule
      break;
  }
}

// Calls the same setters as ApplyGrowl without the buff's share. The attribute level is read now,
// so a point spent during the growl counts. Index 2 and index -1, nothing applied, fall to the
// default and change nothing.
void Buffs::RestoreGrowl(int index) {
  player::PlayerController* p = sim.curPlayer.Get();
  if (!p) return;
  const auto stat = [this](int k) { return static_cast<float>(sim.attributes.CurrentStat(k)); };
  switch (index) {
    case 0:
      p->SetAttackDamageModifier(stat(2), 100.0f);
      break;
    case 1:
      p->SetAttackSpeed(stat(3), 100.0f);
      break;
    case 3:
      p->SetCritChance(stat(4), 10.0f);
      break;
    case 4:
      p->SetLifeSteal(false, 0);
      break;
    default:
      break;
  }
}

// Reached from the delayed call and from a new trigger. A further call with no growl running finds
// -1 as the applied index and leaves the player's numbers alone.
void Buffs::EndActiveGrowlBuff() {
  if (hud::ActiveBuffIcons* icons = activeBuffIcons.Get()) {
    // Hidden before the flag clears and the grid is laid out, as the icon goes.
    icons->ShowActive(BuffKind::Growl, false);
  }
  growlBuffIsActive = false;
  // The end undoes what the start applied, not what is selected now.
  const int applied = appliedGrowl_;
  appliedGrowl_ = -1;
  RestoreGrowl(applied);
}

void Buffs::StartGrowlCooldown() {
  if (hud::ActiveBuffIcons* icons = activeBuffIcons.Get())
    icons->FireCooldown(BuffKind::Growl, static_cast<float>(buffDurationTime));
}

// While a vital stays low, each call restarts the growl and pushes its end back, so it runs out a
// full duration after the last low step.
void Buffs::StepLowVitals() {
  if (sim.vitals.AnyVitalLow()) ActivateGrowlBuff();
}

// ---- howls ----

void Buffs::ActivateHowlBuff() {
  // The order is the growl's: the flag is read first so that buffStarted marks a fresh start, and
  // the old end is cancelled so that it cannot stop the new run.
  const bool running = howlBuffIsActive;
  if (howlBuffIsActive) {
    sim.CancelInvoke("EndActiveHowlBuff");
    EndActiveHowlBuff();
  }
  if (!howlBuffSelected) return;
  if (!running) core::SimEvents::Raise(sim.events.buffStarted, "howl");
  howlBuffIsActive = true;
  if (hud::ActiveBuffIcons* icons = activeBuffIcons.Get()) {
    icons->ShowActive(BuffKind::Howl, true);
    icons->SetIcons(BuffKind::Howl, "howlbuff" + std::to_string(selectedHowlBuffIndex + 1));
  }
  sim.Invoke("StartHowlCooldown", 0.01f);
  sim.Invoke("EndActiveHowlBuff", static_cast<float>(buffDurationTime));
  // Howls that set no number need the recorded index too: GainExperience asks HowlBuffActive(1),
  // which compares against it.
  appliedHowl_ = selectedHowlBuffIndex;
  // Only the run-speed howl sets a number; the others are read where they act.
  if (appliedHowl_ == 0) {
    // Run speed builds on attribute 3, as attack speed does for growl 1. At effect level 10, with
    // attribute 3 at level 2, the sum is 10 + 2 = 12.
    if (player::PlayerController* p = sim.curPlayer.Get())
      p->SetRunSpeedModifier(BuffPercentage() + static_cast<float>(sim.attributes.CurrentStat(3)), 100.0f);
  }
}

void Buffs::EndActiveHowlBuff() {
  if (hud::ActiveBuffIcons* icons = activeBuffIcons.Get()) icons->ShowActive(BuffKind::Howl, false);
  // Copied before it is cleared, since the run speed is put back just for howl 0.
  const int applied = appliedHowl_;
  appliedHowl_ = -1;
  if (applied == 0) {
    if (player::PlayerController* p = sim.curPlayer.Get())
      p->SetRunSpeedModifier(static_cast<float>(sim.attributes.CurrentStat(3)), 100.0f);
  }
  howlBuffIsActive = false;
}

void Buffs::StartHowlCooldown() {
  if (hud::ActiveBuffIcons* icons = activeBuffIcons.Get())
    icons->FireCooldown(BuffKind::Howl, static_cast<float>(buffDurationTime));
}

// ---- upgrades and points ----

void Buffs::IncreaseBuffEffect() {
  // Both tests come before any change, because SubtractBuffPoint takes the point without a check
  // of its own. With no points left, or at level 10, nothing changes.
  if (availableBuffPoints <= 0 || buffEffectIncreaseAmount >= kMaxUpgradeLevel) return;
  // A number already handed to the player stays as it was; the raised level enters it at the next
  // activation.
  ++buffEffectIncreaseAmount;
  sim.Prefs().SetInt(AnimalKey(sim, keys::kBuffEffectIncreaseAmount), buffEffectIncreaseAmount);
  UpdateEffectUpgrades();
  SubtractBuffPoint();
}

void Buffs::IncreaseBuffDuration() {
  if (availableBuffPoints <= 0 || buffDurationIncreaseAmount >= kMaxUpgradeLevel) return;
  ++buffDurationIncreaseAmount;
  sim.Prefs().SetInt(AnimalKey(sim, keys::kBuffDurationIncreaseAmount), buffDurationIncreaseAmount);
  UpdateDurationUpgrades();
  SubtractBuffPoint();
}

// Redraws from the fields, so the level has to be changed first. At effect level 4 the number
// shown is 0.5 * 4 + 5 = 7.
void Buffs::UpdateEffectUpgrades() {
  if (hud::BuffPanel* panel = buffPanel.Get())
    panel->ShowEffect(buffEffectIncreaseAmount, "+" + hud::Hud::ShortNumber(BuffPercentage()) + "%");
}

void Buffs::UpdateDurationUpgrades() {
  if (hud::BuffPanel* panel = buffPanel.Get())
    panel->ShowDuration(buffDurationIncreaseAmount,
                        "+" + std::to_string(15 + buffDurationIncreaseAmount) + " sec");
}

void Buffs::AddBuffPoint(int tempPackIndex) {
  const auto& saves = sim.saves;
  // A negative index means the controlled animal, whose count lives in memory as well as in the
  // preferences, so both change together.
  if (tempPackIndex < 0) {
    ++availableBuffPoints;
    sim.Prefs().SetInt(AnimalKey(sim, keys::kAvailableBuffPoints), availableBuffPoints);
    if (hud::BuffPanel* panel = buffPanel.Get()) panel->ShowPoints(availableBuffPoints);
    return;
  }
  if (tempPackIndex >= family::kFamilySlotCount) return;
  // Position 0 of packIndexOrganization is the controlled animal, so family slot 2 reads position
  // 3. The count changes in the preferences alone and reaches availableBuffPoints when
  // RestoreBuffPoints runs for that animal.
  const int p = saves.packIndexOrganization[static_cast<size_t>(tempPackIndex) + 1];
  const std::string k =
      keys::AnimalKey(saves.savedGameIndex, saves.curAnimalIndex, p, keys::kAvailableBuffPoints);
  sim.Prefs().SetInt(k, sim.Prefs().GetInt(k) + 1);
}

// Does not test for zero, so the caller has to make sure a point is left. The event goes out
// before the count drops, so a listener that reads availableBuffPoints at once still sees the old
// count.
void Buffs::SubtractBuffPoint() {
  core::SimEvents::Raise(sim.events.spentPoint, "buff");
  --availableBuffPoints;
  sim.Prefs().SetInt(AnimalKey(sim, keys::kAvailableBuffPoints), availableBuffPoints);
  if (hud::BuffPanel* panel = buffPanel.Get()) panel->ShowPoints(availableBuffPoints);
}

void Buffs::RestoreBuffPoints() {
  const platform::Preferences& prefs = sim.Prefs();
  // The limits keep a stored negative count, or an upgrade level outside 0 to 10, from reaching
  // the percentages and the panel. The fields are filled before the Update calls below, which read
  // them.
  availableBuffPoints = std::max(0, prefs.GetInt(AnimalKey(sim, keys::kAvailableBuffPoints)));
  buffDurationIncreaseAmount =
      std::clamp(prefs.GetInt(AnimalKey(sim, keys::kBuffDurationIncreaseAmount)), 0, kMaxUpgradeLevel);
  buffEffectIncreaseAmount =
      std::clamp(prefs.GetInt(AnimalKey(sim, keys::kBuffEffectIncreaseAmount)), 0, kMaxUpgradeLevel);
  hud::BuffPanel* panel = buffPanel.Get();
  if (panel) panel->ShowPoints(availableBuffPoints);
  UpdateEffectUpgrades();
  UpdateDurationUpgrades();
  UnlockHowlsAndGrowls();
  // Selecting toggles: start from no selection, so the stored one is selected and an animal with
  // none stored has none, whatever the last animal had.
  growlBuffSelected = false;
  howlBuffSelected = false;
  if (panel) {
    panel->MarkOnly(BuffKind::Growl, -1);
    panel->MarkOnly(BuffKind::Howl, -1);
  }
  const std::string howlKey = AnimalKey(sim, keys::kSelectedHowlBuffIndex);
  // HasKey tells a stored index 0 from no selection. Select writes the same index back, and an
  // index out of range leaves the kind unselected.
  if (prefs.HasKey(howlKey)) SetHowlBuff(prefs.GetInt(howlKey));
  const std::string growlKey = AnimalKey(sim, keys::kSelectedGrowlBuffIndex);
  if (prefs.HasKey(growlKey)) SetGrowlBuff(prefs.GetInt(growlKey));
}

void Buffs::UnlockHowlsAndGrowls() {
  hud::BuffPanel* panel = buffPanel.Get();
  const int level = sim.experience.curLevel;
  // Howl 4 is the last to open, so once it is unlocked there is nothing left to do.
  if (!panel || !panel->LastHowlLocked() || level < 5) return;
  // Starts from the first unlock again, so the panel also catches up for an animal loaded at a
  // higher level. Level 17 gives 17 / 5 = 3 rounds: growl 0, howl 0, growl 1.
  for (int i = 0; i < level / 5; ++i) {
    if (i % 2 == 0) {
      panel->Unlock(BuffKind::Growl, i / 2);
    } else {
      panel->Unlock(BuffKind::Howl, (i - 1) / 2);
    }
  }
}

// ---- the menu tab ----

void Buffs::ShowBuffPanel() {
  if (hud::BuffPanel* panel = buffPanel.Get()) {
    panel->Open();
    panel->ShowPoints(availableBuffPoints);
    panel->ShowPage(BuffKind::Growl);
  }
  UpdateEffectUpgrades();
  UpdateDurationUpgrades();
  sim.hud.PlayClickSound();
}

void Buffs::ShowGrowlBuffs() {
  if (hud::BuffPanel* panel = buffPanel.Get()) panel->ShowPage(BuffKind::Growl);
  sim.hud.PlayClickSound();
}

void Buffs::ShowHowlBuffs() {
  if (hud::BuffPanel* panel = buffPanel.Get()) panel->ShowPage(BuffKind::Howl);
  sim.hud.PlayClickSound();
}

void Buffs::Describe(platform::FieldList<Buffs>& f) {
  // Bounded below because the value is used as the delay of the End calls.
  f.Add("buffDurationTime", &Buffs::buffDurationTime).Min(0);
  f.Add("buffPanel", &Buffs::buffPanel);
  f.Add("activeBuffIcons", &Buffs::activeBuffIcons);
}

// Names passed to Invoke and CancelInvoke, such as "EndActiveGrowlBuff", have to match an entry
// here letter for letter. The buttons count from 1 and the indices from 0, so SelectGrowlBuff3
// selects index 2.
void Buffs::AddMethods(core::ModuleMethods<Buffs>& m) {
  m.Add("SelectGrowlBuff1", [](Buffs& b) { b.SetGrowlBuff(0); });
  m.Add("SelectGrowlBuff2", [](Buffs& b) { b.SetGrowlBuff(1); });
  m.Add("SelectGrowlBuff3", [](Buffs& b) { b.SetGrowlBuff(2); });
  m.Add("SelectGrowlBuff4", [](Buffs& b) { b.SetGrowlBuff(3); });
  m.Add("SelectGrowlBuff5", [](Buffs& b) { b.SetGrowlBuff(4); });
  m.Add("SelectHowlBuff1", [](Buffs& b) { b.SetHowlBuff(0); });
  m.Add("SelectHowlBuff2", [](Buffs& b) { b.SetHowlBuff(1); });
  m.Add("SelectHowlBuff3", [](Buffs& b) { b.SetHowlBuff(2); });
  m.Add("SelectHowlBuff4", [](Buffs& b) { b.SetHowlBuff(3); });
  m.Add("SelectHowlBuff5", [](Buffs& b) { b.SetHowlBuff(4); });
  m.Add("ActivateGrowlBuff", &Buffs::ActivateGrowlBuff);
  m.Add("EndActiveGrowlBuff", &Buffs::EndActiveGrowlBuff);
  m.Add("StartGrowlCooldown", &Buffs::StartGrowlCooldown);
  m.Add("ActivateHowlBuff", &Buffs::ActivateHowlBuff);
  m.Add("EndActiveHowlBuff", &Buffs::EndActiveHowlBuff);
  m.Add("StartHowlCooldown", &Buffs::StartHowlCooldown);
  m.Add("IncreaseBuffEffect", &Buffs::IncreaseBuffEffect);
  m.Add("IncreaseBuffDuration", &Buffs::IncreaseBuffDuration);
  m.Add("UpdateEffectUpgrades", &Buffs::UpdateEffectUpgrades);
  m.Add("UpdateDurationUpgrades", &Buffs::UpdateDurationUpgrades);
  m.Add("SubtractBuffPoint", &Buffs::SubtractBuffPoint);
  m.Add("RestoreBuffPoints", &Buffs::RestoreBuffPoints);
  m.Add("UnlockHowlsAndGrowls", &Buffs::UnlockHowlsAndGrowls);
  m.Add("ShowBuffPanel", &Buffs::ShowBuffPanel);
  m.Add("ShowGrowlBuffs", &Buffs::ShowGrowlBuffs);
  m.Add("ShowHowlBuffs", &Buffs::ShowHowlBuffs);
}

}  // namespace tw::progression
