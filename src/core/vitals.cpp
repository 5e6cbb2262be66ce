/*
 * Runs the player's meters through flags: operations such as Run or PlayerHit set them, and the
 * Step methods move each meter a little while its flag is on. Delays go through the manager by
 * name, so a pending call can be cancelled before it flips a flag at the wrong time. Health is
 * held twice, as points in curHealth and as a fraction in healthAmount, and code that changes one
 * must bring the other into line. Damage that empties the points leads to PlayerKilled, which
 * hands control to a family member or schedules ResetGame.
 */
#include "core/vitals.h"

#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"

#include <algorithm>
#include <cmath>

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/alternate_actions_panel.h"
#include "hud/hud.h"
#include "hud/vitals_bars.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"
#include "platform/tween/tween_system.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "wildlife/pools.h"
#include "wildlife/targeting.h"
#include "world/dens.h"
#include "world/depth.h"

namespace tw::core {

// ---- hunger ----

void Vitals::StartLosingHunger() { loseHunger = true; }

void Vitals::GainHunger() {
  // A stop of an earlier meal may still have this call pending; left alone, it would set
  // loseHunger during the new meal, and StepHunger would drain instead of fill.
  sim.CancelInvoke("StartLosingHunger");
  loseHunger = false;
  gainHunger = true;
}

void Vitals::StopGainingHunger() {
  gainHunger = false;
  // Until the delay has passed neither flag is set, so without a howl buff the meter stands still.
  sim.Invoke("StartLosingHunger", loseDelay);
}

// ---- energy ----

void Vitals::LoseEnergy() {
  // Both pending calls belong to an earlier effort. Either would cut the new drain short or turn
  // regeneration on behind it.
  sim.CancelInvoke("StopLosingEnergy");
  sim.CancelInvoke("StartGainingEnergy");
  loseEnergy = true;
  gainEnergy = false;
}

void Vitals::StopLosingEnergy() {
  // Keeps a delayed stop, such as the one DrinkWater schedules, from ending the drain of a run in
  // progress. Recovery starts a third of loseDelay after the stop, about 3.3 with the default 10.
  if (isRunning) return;
  loseEnergy = false;
  sim.Invoke("StartGainingEnergy", loseDelay / 3.0f);
}

void Vitals::StartGainingEnergy() { gainEnergy = true; }

void Vitals::PlayerOutOfEnergy() {
  if (player::PlayerController* p = sim.curPlayer.Get()) p->OutOfEnergy();
}

void Vitals::SetFamilyRunning(bool running) {
  for (const auto& member : sim.family.members) {
    platform::GameObject* m = member.mateAnimal.Get();
    if (!m) continue;
    if (auto* c = m->GetComponent<family::MateBehaviorController>()) c->SetPlayRunStatus(running);
  }
}

void Vitals::Run(float /*coolTime*/) {
  if (hud::VitalsBars* b = bars.Get()) b->ShowRunCooldown(true);
  LoseEnergy();
  isRunning = true;
  SetFamilyRunning(true);
}

void Vitals::StopRunning() {
  if (hud::VitalsBars* b = bars.Get()) b->ShowRunCooldown(false);
  // Must be cleared before StopLosingEnergy, which returns at once while isRunning is set.
  isRunning = false;
  StopLosingEnergy();
  SetFamilyRunning(false);
}

// Not a silent query: a refusal shakes the bar and plays the sound, so ask only when the player
// really attempts something. At 0.01 or less the meter counts as empty.
bool Vitals::HasEnergy() {
  if (energyAmount > 0.01f) return true;
  if (hud::VitalsBars* b = bars.Get()) b->ShakeEnergy();
  if (platform::AudioSource* audio = managerAudio.Get(); audio && outOfEnergySound)
    audio->PlayOneShot(outOfEnergySound);
  return false;
}

void Vitals::DrinkWater(float coolTime) {
  if (hud::VitalsBars* b = bars.Get()) b->FireDrinkCooldown(coolTime);
  LoseEnergy();
  sim.Invoke("StopLosingEnergy", 0.5f);
}

// ---- oxygen ----

void Vitals::SetAnimalUnderwater(bool isUnderwater) {
  loseOxygen = isUnderwater;
  if (!isUnderwater) {
    // Surfacing restarts the wait for regeneration; cancelling first leaves one pending call
    // instead of several.
    sim.CancelInvoke("GainHealth");
    sim.Invoke("GainHealth", 3.0f);
  }
}

// ---- health ----

void Vitals::GainHealth() { gainHealth = true; }

// Heals in one of two ways. At skillLevel3 equal to 3 the points arrive at once for a fixed energy
// price; otherwise a channel opens that StepChannelledHealing feeds on each meter step while
// energy drains. The share a is used by the instant form alone: with no howl buff and maxHealth
// 200 it adds 0.3 * 200 = 60 points.
void Vitals::StartHealing() {
  const bool howl3 = sim.buffs.HowlBuffActive(3);
  const bool howl4 = sim.buffs.HowlBuffActive(4);
  const float f = sim.buffs.BuffFactor();
  const float a = howl4 ? 0.5f * f : 0.3f;
  platform::ParticleSystem* particles = healParticles.Get();
  if (sim.attributes.skillLevel3 == 3) {
    // The instant heal: not capped here; regeneration brings an overfull meter back to 1.
    curHealth += static_cast<int>(a * static_cast<float>(maxHealth));
    sim.family.InstantHeal(a);
    energyAmount -= howl3 ? 0.2f / f : 0.2f;
    UpdateHealthSliders();
    if (particles) {
      particles->loop = false;
      particles->Play();
    }
    // isHealing was not set on this path, so the delayed call mainly ends the particles.
    sim.Invoke("StopHealing", 1.0f);
    return;
  }
  healCompletionAmount = 0.0f;
  isHealing = true;
  if (hud::VitalsBars* b = bars.Get()) b->ShowHealingPanel(true);
  if (particles) {
    particles->loop = true;
    particles->Play();
  }
  LoseEnergy();
  // The channel ends by this timer, not by the progress value; PlayerHit can end it sooner.
  sim.Invoke("StopHealing", 5.0f);
}

void Vitals::StopHealing() {
  healCompletionAmount = 0.0f;
  isHealing = false;
  if (hud::VitalsBars* b = bars.Get()) {
    b->ShowHealing(0.0f);
    b->ShowHealingPanel(false);
  }
  if (platform::ParticleSystem* particles = healParticles.Get()) particles->Stop();
  StopLosingEnergy();
}

void Vitals::LifestealHealthGain(int gainAmount) {
  float gain = static_cast<float>(gainAmount);
  if (sim.buffs.HowlBuffActive(4)) gain *= sim.buffs.BuffFactor();
  curHealth += static_cast<int>(gain);  // may pass the maximum until regeneration caps it
  UpdateHealthSliders();
}

// Scales a base of 200 by stat, animal and level. With stat 5, a health modifier of 1 and level 7
// that is 1.5 * 200 * 1 * 2 = 600. curHealth and the shown fraction are not touched, so the bar
// follows only once UpdateHealthSliders or a later step recomputes them.
void Vitals::CalculateMaxHealth() {
  const float s1 = static_cast<float>(sim.attributes.CurrentStat1());
  const player::PlayerController* p = sim.curPlayer.Get();
  const float m = p ? p->GetHealthMod() : 1.0f;
  const float levelFactor = static_cast<float>(sim.experience.curLevel - 1) / 6.0f + 1.0f;
  maxHealth = static_cast<int>(std::ceil((s1 / 10.0f + 1.0f) * 200.0f * m * levelFactor));
}

void Vitals::UpdateHealthSliders() {
  sim.family.UpdateMateHealthSliders();
  // The fraction can exceed 1 after an uncapped heal: 260 of 200 points gives 1.3. The test on
  // maxHealth avoids a division by zero.
  healthAmount = maxHealth > 0 ? static_cast<float>(curHealth) / static_cast<float>(maxHealth) : 0.0f;
  if (hud::VitalsBars* b = bars.Get()) b->ShowHealth(healthAmount);
}

void Vitals::MaxOutStats() {
  healthAmount = hungerAmount = thirstAmount = energyAmount = 1.0f;
  if (hud::VitalsBars* b = bars.Get()) {
    b->ShowHealth(1.0f);
    b->ShowHunger(1.0f);
    b->ShowThirst(1.0f);
    b->ShowEnergy(1.0f);
  }
}

// ---- damage ----

void Vitals::DamagePlayer(int dmgAmount, bool canReduce) {
  if (curHealth <= 0) return;  // a death is reported once
  int amount = dmgAmount;
  if (canReduce) {
    const float s1 = static_cast<float>(sim.attributes.CurrentStat1());
    // Stat 50 turns 30 damage into 30 / 1.5 = 20. The cast drops fractions, so a hit of 1 becomes
    // 0 with any positive stat; StepHunger passes canReduce as false, which keeps its one point
    // per step from vanishing.
    amount = static_cast<int>(static_cast<float>(dmgAmount) / (1.0f + s1 / 100.0f));
    if (sim.buffs.GrowlBuffActive(2)) {
      amount = static_cast<int>((0.95f - 0.005f * static_cast<float>(sim.buffs.buffEffectIncreaseAmount)) *
                                static_cast<float>(amount));
    }
  }
  // The bar ends at empty: a blow past it kills all the same.
  curHealth = std::max(curHealth - amount, 0);
  FlashHurt();
  // Death is handled before the fraction is computed, so the bar reflects whatever health values a
  // take-over leaves behind.
  if (curHealth <= 0) PlayerKilled(true);
  healthAmount = maxHealth > 0 ? static_cast<float>(curHealth) / static_cast<float>(maxHealth) : 0.0f;
  if (hud::VitalsBars* b = bars.Get()) b->ShowHealth(healthAmount);
}

void Vitals::PlayerHit(int dmgAmount) {
  if (curHealth > 0) {
    DamagePlayer(dmgAmount, true);
    // A hit holds regeneration back: the flag goes off and the wait of 3.0 starts afresh, so
    // steady hits keep it off. It also breaks a channelled heal.
    gainHealth = false;
    sim.CancelInvoke("GainHealth");
    sim.Invoke("GainHealth", 3.0f);
    if (hud::VitalsBars* b = bars.Get()) b->ShakeHealth();
    if (isHealing) StopHealing();
  }
  sim.hud.UpdateStatsPanel();
}

void Vitals::RemoveHealthPercentage(float dmgPercentage) {
  // The share is of the maximum, not of what is left: 0.25 of 200 is 50 points, which PlayerHit
  // then reduces like any other blow.
  PlayerHit(static_cast<int>(static_cast<float>(maxHealth) * dmgPercentage));
}

// ---- flashes ----

void Vitals::FlashHurt() {
  if (hud::VitalsBars* b = bars.Get()) b->FlashHurt();
  sim.Invoke("UnflashHurt", 0.2f);
}

void Vitals::UnflashHurt() {
  if (hud::VitalsBars* b = bars.Get()) b->UnflashHurt();
}

void Vitals::FlashScreen() {
  if (hud::VitalsBars* b = bars.Get()) b->FlashScreen();
  sim.Invoke("UnflashScreen", 1.5f);
}

void Vitals::UnflashScreen() {
  if (hud::VitalsBars* b = bars.Get()) b->UnflashScreen();
}

// ---- death ----

int Vitals::TakeOverCandidate() const {
  const auto& fam = sim.family;
  int best = -1;
  int bestLevel = 0;
  // Counting down with >= below settles ties for the lowest slot: with level 6 in slots 3 and 1,
  // slot 3 is taken first and slot 1 then replaces it.
  for (int slot = 4; slot >= 0; --slot) {
    const auto i = static_cast<size_t>(slot);
    if (!fam.members[i].mateAnimal || !fam.members[i].mateAliveStatus || !fam.members[i].mateIsFollowing)
      continue;
    const int level = fam.members[i].mateCurrentLevel;
    if (level >= 5 && level >= bestLevel) {
      best = slot;
      bestLevel = level;
    }
  }
  return best;
}

bool Vitals::TakeControlOf(int slot) {
  // Only a swap that really happened makes the family slot's animal the dying one; a take-over
  // that could not be made leaves the player to die (or to respawn) as it is.
  const int before = sim.saves.packIndexOrganization[0];
  sim.familyPanels.SetDog(slot);
  return sim.saves.packIndexOrganization[0] != before;
}

void Vitals::PlayerKilled(bool trySwap) {
  // One death, one respawn: a body already waiting for its respawn dies no more.
  if (PlayerDead()) return;
  // Raised before the take-over is tried, so listeners also hear of a death after which play goes
  // on in another animal.
  SimEvents::Raise(sim.events.playerDied);
  const int slot = TakeOverCandidate();
  // TakeControlOf comes last because it performs the swap; the cheaper tests must pass first.
  // Afterwards the slot holds the animal that died, hence MateKilled on that same slot.
  if (slot >= 0 && trySwap && TakeControlOf(slot)) {
    sim.family.MateKilled(slot);
    return;
  }
  if (player::PlayerController* p = sim.curPlayer.Get()) p->PlayerKilled();
  sim.targeting.HideTouchActions();
  sim.family.HideBondPanel();
  // The flash starts at 4.0 and is lifted 1.5 later, at 5.5, so the reset at 4.5 happens while it
  // is showing.
  sim.Invoke("FlashScreen", 4.0f);
  sim.Invoke("ResetGame", 4.5f);
}

void Vitals::ResetGame() {
  // 1-2. The pack stops; the starter animal comes back if the player died as another.
  sim.pack.StopPackAttack();
  const auto& roster = sim.saves.packIndexOrganization;
  // Entry 0 is the animal under control, and entry r belongs to family slot r - 1: a 0 in entry 3
  // means slot 2 is taken over. If entry 0 already holds 0, no swap is made. The break matters
  // because roster is a reference that the swap may change.
  for (int r = 1; r < 6; ++r) {
    if (roster[static_cast<size_t>(r)] != 0) continue;
    if (TakeControlOf(r - 1)) sim.family.MateKilled(r - 1);
    break;
  }
  // 3. Home: the den if one is known, else the spawn point.
  player::PlayerController* p = sim.curPlayer.Get();
  if (p) {
    const platform::GameObject* den = sim.dens.denDiscovered ? sim.dens.CurrentDenCenter() : nullptr;
    if (den) {
      p->transform.SetPosition(den->transform.Position());
      p->transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
    } else if (const platform::GameObject* spawn = sim.saves.playerSpawnPoint.Get()) {
      p->transform.SetPosition(spawn->transform.Position());
    }
    // 4. A fresh body state.
    p->ResetState();
  }
  sim.targeting.curTarget.Reset();
  sim.pack.StopPackAttack();
  // 5. Vitals back; oxygen and the meter flags stay as they are.
  healthAmount = 1.0f;
  hungerAmount = 0.5f;
  thirstAmount = 0.5f;
  energyAmount = 1.0f;
  curHealth = maxHealth;
  if (hud::VitalsBars* b = bars.Get()) {
    b->ShowHealth(healthAmount);
    b->ShowHunger(hungerAmount);
    b->ShowThirst(thirstAmount);
    b->ShowEnergy(energyAmount);
  }
  sim.CancelInvoke("StartLosingHunger");
  sim.Invoke("StartLosingHunger", loseDelay);
  sim.hud.UpdateStatsPanel();
  // 6. No night vision at the respawn.
  if (hud::AlternateActionsPanel* p = sim.hud.alternateActions.Get()) p->HideNightVision();
  // 7. Depth lighting for the new place.
  const glm::vec3 at = p ? p->transform.Position() : glm::vec3(0.0f);
  // Zero at a height of -20 and 1 at -200, where day light falls to 1.2 - 1 = 0.2 and night light
  // to 1 - 0.95 = 0.05. Above -20 the value is negative and the clamps hold full light. The
  // caustics below fade faster and are gone at -100.
  const float depth = (at.y + 20.0f) / -180.0f;
  if (platform::SkySystem* sky = sim.sky.Get()) {
    sky->dayLightIntensity = 1.2f - std::clamp(depth, 0.0f, 1.15f);
    sky->nightLightIntensity = 1.0f - std::clamp(depth, 0.0f, 0.95f);
  }
  if (const auto& caustics = sim.depth.causticsMaterial)
    caustics->SetFloat("_Intensity", 1.0f - std::clamp((at.y + 20.0f) / -80.0f, 0.0f, 1.0f));
  // 8. The family gathers on the ground around the player.
  auto& random = sim.scene.random;
  for (size_t i = 0; i < sim.family.members.size(); ++i) {
    platform::GameObject* member = sim.family.members[i].mateAnimal.Get();
    if (!member || !sim.family.members[i].mateAliveStatus) continue;
    const float x = random.Range(at.x - 2.0f, at.x + 2.0f);
    const float z = random.Range(at.z - 2.0f, at.z + 2.0f);
    glm::vec3 hit;
    // The ray starts 4 above the player's height, to find ground that rises a little nearby. Where
    // it hits nothing, the member is put at the player's own position.
    const bool grounded = sim.GroundRay({x, at.y + 4.0f, z}, 300.0f, sim.saves.newMask, hit);
    member->transform.SetPosition(grounded ? hit : at);
    if (auto* c = member->GetComponent<family::MateBehaviorController>()) c->SetDenMode(false);
  }
  // 9. The wild animals start over.
  sim.pools.ResetDinosaurs();
  SimEvents::Raise(sim.events.playerRespawned);
}

// ---- the meter step ----

void Vitals::StepHealthRegeneration(float buffFactor) {
  // A dead body does not heal: a point back would let the next hunger step kill it again,
  // scheduling a second respawn.
  if (!gainHealth || PlayerDead()) return;
  if (healthAmount < 1.0f) {
    // A full bar stops at full: one step past it would show more points than the maximum.
    healthAmount =
        std::min(healthAmount + gainSpeed / 3.0f * (sim.buffs.HowlBuffActive(4) ? buffFactor : 1.0f), 1.0f);
    // Rounding up is what makes slow healing advance, since UpdateHealthSliders below derives the
    // fraction from whole points again. At 100 of 200 points a step of 0.0005 gives 0.5005, or
    // 100.1 points, stored as 101; rounding down would return to 100 on each step.
    curHealth = static_cast<int>(std::ceil(healthAmount * static_cast<float>(maxHealth)));
  } else {
    // Also the place where an overfull meter is cut back to the maximum, on a step with gainHealth
    // set.
    healthAmount = 1.0f;
    curHealth = maxHealth;
    gainHealth = false;
  }
  sim.hud.UpdateStatsPanel();
  UpdateHealthSliders();
}

void Vitals::StepHunger() {
  const bool howl2 = sim.buffs.HowlBuffActive(2);
  // The second howl buff blocks the loss, and fills the meter only while loseHunger is off; with
  // loseHunger set and the buff active neither branch runs and the meter holds.
  if (loseHunger && !howl2) {
    if (hungerAmount > 0.0f) {
      hungerAmount = std::max(hungerAmount - loseSpeed, 0.0f);
    } else {
      DamagePlayer(1, false);
    }
    if (hud::VitalsBars* b = bars.Get()) b->ShowHunger(hungerAmount);
  } else if (!loseHunger && (gainHunger || howl2)) {
    if (hungerAmount < 1.0f) {
      hungerAmount = std::min(hungerAmount + gainSpeed * 2.0f * krillModifier, 1.0f);
    } else {
      gainHunger = false;
    }
    if (hud::VitalsBars* b = bars.Get()) b->ShowHunger(hungerAmount);
  }
}

void Vitals::StepEnergy(float buffFactor) {
  if (loseEnergy) {
    if (energyAmount > 0.0f) {
      const float s1 = static_cast<float>(sim.attributes.CurrentStat1());
      // Stat 10 halves the drain: 0.00055 / 2 = 0.000275 a step. Draining takes precedence over
      // gainEnergy, which waits in the other branch.
      float drain = energyLoseSpeed / ((s1 + 10.0f) / 10.0f);
      if (sim.buffs.HowlBuffActive(3)) drain /= buffFactor;
      energyAmount = std::max(energyAmount - drain, 0.0f);
    } else {
      // Cleared before the call, so running dry is reported once and not on each following step.
      loseEnergy = false;
      PlayerOutOfEnergy();
    }
    if (hud::VitalsBars* b = bars.Get()) b->ShowEnergy(energyAmount);
  } else if (gainEnergy) {
    if (energyAmount < 1.0f) {
      energyAmount = std::min(energyAmount + gainSpeed * 2.0f, 1.0f);
    } else {
      gainEnergy = false;
    }
    if (hud::VitalsBars* b = bars.Get()) b->ShowEnergy(energyAmount);
  }
}

void Vitals::StepOxygen() {
  if (loseOxygen) {
    if (oxygenAmount > 0.0f) {
      // Air goes three times as fast as it returns: at the default rate a full meter lasts about
      // 606 steps, and refilling an empty one takes about three times that.
      oxygenAmount = std::max(oxygenAmount - 3.0f * energyLoseSpeed, 0.0f);
    } else if (healthAmount > 0.0f) {
      DamagePlayer(3, true);
    }
  } else if (oxygenAmount < 1.0f) {
    oxygenAmount = std::min(oxygenAmount + energyLoseSpeed, 1.0f);
  }
  if (hud::VitalsBars* b = bars.Get()) b->ShowOxygen(oxygenAmount);
}

void Vitals::StepChannelledHealing(float buffFactor) {
  if (!isHealing || PlayerDead()) return;
  // Progress for the panel alone, full after about 167 steps; reaching 1 does not stop the
  // healing.
  healCompletionAmount += 0.006f;
  if (hud::VitalsBars* b = bars.Get()) b->ShowHealing(healCompletionAmount);
  if (healthAmount < 1.0f) {
    // Three times the step of StepHealthRegeneration, which can act in the same meter step if
    // gainHealth is set. The points are rounded up for the same reason as there.
    healthAmount =
        std::min(healthAmount + gainSpeed * (sim.buffs.HowlBuffActive(4) ? buffFactor : 1.0f), 1.0f);
    curHealth = static_cast<int>(std::ceil(healthAmount * static_cast<float>(maxHealth)));
  } else {
    healthAmount = 1.0f;
    curHealth = maxHealth;
    gainHealth = false;
  }
  if (sim.attributes.skillLevel3 > 1) sim.family.HealHurtMembers(0.003f);
  UpdateHealthSliders();
}

bool Vitals::PlayerDead() const {
  // With no current player the answer is false, so callers go on as if the animal were alive.
  const player::PlayerController* p = sim.curPlayer.Get();
  return p && !p->Locomotion().isAlive;
}

bool Vitals::AnyVitalLow() const {
  return energyAmount < 0.2f || healthAmount < 0.2f || oxygenAmount < 0.2f || hungerAmount < 0.2f;
}

void Vitals::Describe(platform::FieldList<Vitals>& f) {
  // Only the scene links and the sound are listed; rates, meters and flags start from the values
  // in the class.
  f.Add("bars", &Vitals::bars);
  f.Add("healParticles", &Vitals::healParticles);
  f.Add("managerAudio", &Vitals::managerAudio);
  f.Add("outOfEnergySound", &Vitals::outOfEnergySound);
}

// These strings must match the ones passed to sim.Invoke and sim.CancelInvoke above, as delayed
// calls find their operation by name. A new delayed call needs its line here too.
void Vitals::AddMethods(ModuleMethods<Vitals>& m) {
  m.Add("StartLosingHunger", &Vitals::StartLosingHunger);
  m.Add("StopGainingHunger", &Vitals::StopGainingHunger);
  m.Add("StopLosingEnergy", &Vitals::StopLosingEnergy);
  m.Add("StartGainingEnergy", &Vitals::StartGainingEnergy);
  m.Add("GainHealth", &Vitals::GainHealth);
  m.Add("StopHealing", &Vitals::StopHealing);
  m.Add("StartHealing", &Vitals::StartHealing);
  m.Add("StopRunning", &Vitals::StopRunning);
  m.Add("UnflashHurt", &Vitals::UnflashHurt);
  m.Add("FlashScreen", &Vitals::FlashScreen);
  m.Add("UnflashScreen", &Vitals::UnflashScreen);
  m.Add("ResetGame", &Vitals::ResetGame);
  m.Add("MaxOutStats", &Vitals::MaxOutStats);
}

}  // namespace tw::core
