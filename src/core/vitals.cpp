#include "core/vitals.h"

#include "platform/data/field_list.h"

#include <cmath>

#include "core/sim_manager.h"
#include "platform/ui/ui_slider.h"

namespace tw::core {

void Vitals::Show(const platform::Ref<platform::UISlider>& slider, float value) {
  if (platform::UISlider* s = slider.Get()) s->SetValue(value);
}

// ---- hunger ----

void Vitals::StartLosingHunger() { loseHunger = true; }

void Vitals::GainHunger() {
  sim.CancelInvoke("StartLosingHunger");
  loseHunger = false;
  gainHunger = true;
}

void Vitals::StopGainingHunger() {
  gainHunger = false;
  sim.Invoke("StartLosingHunger", loseDelay);
}

// ---- energy ----

void Vitals::LoseEnergy() {
  sim.CancelInvoke("StopLosingEnergy");
  sim.CancelInvoke("StartGainingEnergy");
  loseEnergy = true;
  gainEnergy = false;
}

void Vitals::StopLosingEnergy() {
  if (isRunning) return;
  loseEnergy = false;
  sim.Invoke("StartGainingEnergy", loseDelay / 3.0f);
}

void Vitals::StartGainingEnergy() { gainEnergy = true; }

void Vitals::PlayerOutOfEnergy() {
  if (player::PlayerController* p = sim.curPlayer.Get()) p->OutOfEnergy();
}

void Vitals::Run(float /*coolTime*/) {
  LoseEnergy();
  isRunning = true;
}

void Vitals::StopRunning() {
  isRunning = false;
  StopLosingEnergy();
}

bool Vitals::HasEnergy() const { return energyAmount > 0.01f; }

// ---- oxygen ----

void Vitals::SetAnimalUnderwater(bool cannotBreathe) {
  loseOxygen = cannotBreathe;
  if (!cannotBreathe) {
    sim.CancelInvoke("GainHealth");
    sim.Invoke("GainHealth", 3.0f);
  }
}

// ---- health ----

void Vitals::GainHealth() { gainHealth = true; }

void Vitals::StopHealing() {
  healCompletionAmount = 0.0f;
  isHealing = false;
  Show(healingSlider, 0.0f);
  StopLosingEnergy();
}

void Vitals::CalculateMaxHealth() {
  const float s1 = static_cast<float>(sim.attributes.CurrentStat1());
  const player::PlayerController* p = sim.curPlayer.Get();
  const float m = p ? p->GetHealthMod() : 1.0f;
  const float levelFactor = static_cast<float>(sim.experience.curLevel - 1) / 6.0f + 1.0f;
  maxHealth = static_cast<int>(std::ceil((s1 / 10.0f + 1.0f) * 200.0f * m * levelFactor));
}

void Vitals::UpdateHealthSliders() {
  sim.family.UpdateMateHealthSliders();
  healthAmount = maxHealth > 0 ? static_cast<float>(curHealth) / static_cast<float>(maxHealth) : 0.0f;
  Show(healthSlider, healthAmount);
}

void Vitals::MaxOutStats() {
  healthAmount = hungerAmount = thirstAmount = energyAmount = 1.0f;
  Show(healthSlider, 1.0f);
  Show(hungerSlider, 1.0f);
  Show(thirstSlider, 1.0f);
  Show(energySlider, 1.0f);
}

// ---- damage ----

void Vitals::DamagePlayer(int dmgAmount, bool canReduce) {
  if (curHealth <= 0) return;  // a death is reported once
  int amount = dmgAmount;
  if (canReduce) {
    const float s1 = static_cast<float>(sim.attributes.CurrentStat1());
    amount = static_cast<int>(static_cast<float>(dmgAmount) / (1.0f + s1 / 100.0f));
    if (sim.buffs.GrowlBuffActive(2)) {
      amount = static_cast<int>((0.95f - 0.005f * static_cast<float>(sim.buffs.buffEffectIncreaseAmount)) *
                                static_cast<float>(amount));
    }
  }
  curHealth -= amount;
  if (curHealth <= 0) PlayerKilled(true);
  healthAmount = maxHealth > 0 ? static_cast<float>(curHealth) / static_cast<float>(maxHealth) : 0.0f;
  Show(healthSlider, healthAmount);
}

void Vitals::PlayerHit(int dmgAmount) {
  if (curHealth > 0) {
    DamagePlayer(dmgAmount, true);
    gainHealth = false;
    sim.CancelInvoke("GainHealth");
    sim.Invoke("GainHealth", 3.0f);
    if (isHealing) StopHealing();
  }
  sim.hud.UpdateStatsPanel();
}

void Vitals::PlayerKilled(bool /*trySwap*/) {
  if (player::PlayerController* p = sim.curPlayer.Get()) p->PlayerKilled();
}

// ---- the meter step ----

void Vitals::StepHealthRegeneration(float buffFactor) {
  if (!gainHealth) return;
  if (healthAmount < 1.0f) {
    healthAmount += gainSpeed / 3.0f * (sim.buffs.HowlBuffActive(4) ? buffFactor : 1.0f);
    curHealth = static_cast<int>(std::ceil(healthAmount * static_cast<float>(maxHealth)));
  } else {
    healthAmount = 1.0f;
    curHealth = maxHealth;
    gainHealth = false;
  }
  sim.hud.UpdateStatsPanel();
  UpdateHealthSliders();
}

void Vitals::StepHunger() {
  const bool howl2 = sim.buffs.HowlBuffActive(2);
  if (loseHunger && !howl2) {
    if (hungerAmount > 0.0f) {
      hungerAmount -= loseSpeed;
    } else {
      DamagePlayer(1, false);
    }
    Show(hungerSlider, hungerAmount);
  } else if (!loseHunger && (gainHunger || howl2)) {
    if (hungerAmount < 1.0f) {
      hungerAmount += gainSpeed * 2.0f * krillModifier;
    } else {
      gainHunger = false;
    }
    Show(hungerSlider, hungerAmount);
  }
}

void Vitals::StepEnergy(float buffFactor) {
  if (loseEnergy) {
    if (energyAmount > 0.0f) {
      const float s1 = static_cast<float>(sim.attributes.CurrentStat1());
      float drain = energyLoseSpeed / ((s1 + 10.0f) / 10.0f);
      if (sim.buffs.HowlBuffActive(3)) drain /= buffFactor;
      energyAmount -= drain;
    } else {
      loseEnergy = false;
      PlayerOutOfEnergy();
    }
    Show(energySlider, energyAmount);
  } else if (gainEnergy) {
    if (energyAmount < 1.0f) {
      energyAmount += gainSpeed * 2.0f;
    } else {
      gainEnergy = false;
    }
    Show(energySlider, energyAmount);
  }
}

void Vitals::StepOxygen() {
  if (loseOxygen) {
    if (oxygenAmount > 0.0f) {
      oxygenAmount -= 3.0f * energyLoseSpeed;
    } else if (healthAmount > 0.0f) {
      DamagePlayer(3, true);
    }
  } else if (oxygenAmount < 1.0f) {
    oxygenAmount += energyLoseSpeed;
  }
  Show(oxygenSlider, oxygenAmount);
}

void Vitals::StepChannelledHealing(float buffFactor) {
  if (!isHealing) return;
  healCompletionAmount += 0.006f;
  Show(healingSlider, healCompletionAmount);
  if (healthAmount < 1.0f) {
    healthAmount += gainSpeed * (sim.buffs.HowlBuffActive(4) ? buffFactor : 1.0f);
    curHealth = static_cast<int>(std::ceil(healthAmount * static_cast<float>(maxHealth)));
  } else {
    healthAmount = 1.0f;
    curHealth = maxHealth;
    gainHealth = false;
  }
  if (sim.attributes.skillLevel3 > 1) sim.family.HealHurtMembers(0.003f);
  UpdateHealthSliders();
}

bool Vitals::AnyVitalLow() const {
  return energyAmount < 0.2f || healthAmount < 0.2f || oxygenAmount < 0.2f || hungerAmount < 0.2f;
}

void Vitals::Describe(platform::FieldList<Vitals>& f) {
  f.Add("healthSlider", &Vitals::healthSlider);
  f.Add("hungerSlider", &Vitals::hungerSlider);
  f.Add("thirstSlider", &Vitals::thirstSlider);
  f.Add("energySlider", &Vitals::energySlider);
  f.Add("oxygenSlider", &Vitals::oxygenSlider);
  f.Add("healingSlider", &Vitals::healingSlider);
}

}  // namespace tw::core
