#pragma once

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class UISlider;
}

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::core {

// The five vitals, their timers, damage, healing and death.
class Vitals : public SimModule {
 public:
  static void Describe(platform::FieldList<Vitals>& fields);
  explicit Vitals(SimManager& manager) : SimModule(manager) {}

  // Rates.
  float loseDelay = 10.0f;
  float loseSpeed = 0.00002f;
  float energyLoseSpeed = 0.00055f;
  float gainSpeed = 0.0015f;
  float krillModifier = 1.0f;

  // Meters, 0..1 of a full meter.
  float healthAmount = 1.0f;
  float energyAmount = 1.0f;
  float oxygenAmount = 1.0f;
  float hungerAmount = 0.5f;
  float thirstAmount = 0.5f;
  float healCompletionAmount = 0.0f;
  int maxHealth = 200;
  int curHealth = 0;

  // Meter flags.
  bool loseHunger = false;
  bool gainHunger = false;
  bool loseEnergy = false;
  bool gainEnergy = false;
  bool loseOxygen = false;
  bool gainHealth = false;
  bool isRunning = false;
  bool isHealing = false;

  // HUD.
  platform::Ref<platform::UISlider> healthSlider;
  platform::Ref<platform::UISlider> hungerSlider;
  platform::Ref<platform::UISlider> thirstSlider;
  platform::Ref<platform::UISlider> energySlider;
  platform::Ref<platform::UISlider> oxygenSlider;
  platform::Ref<platform::UISlider> healingSlider;

  // Hunger.
  void GainHunger();
  void StopGainingHunger();
  void StartLosingHunger();
  // Energy.
  void LoseEnergy();
  void StopLosingEnergy();
  void StartGainingEnergy();
  void PlayerOutOfEnergy();
  // Sprinting spends energy until it stops; actions ask first.
  void Run(float coolTime);
  void StopRunning();
  bool HasEnergy() const;
  // Oxygen drains while the animal cannot breathe.
  void SetAnimalUnderwater(bool cannotBreathe);
  // Health.
  void GainHealth();
  void StopHealing();
  void CalculateMaxHealth();
  void UpdateHealthSliders();
  void MaxOutStats();
  // Damage.
  void DamagePlayer(int dmgAmount, bool canReduce);
  void PlayerHit(int dmgAmount);
  void PlayerKilled(bool trySwap);

  // The meter step's parts, in their order.
  void StepHealthRegeneration(float buffFactor);
  void StepHunger();
  void StepEnergy(float buffFactor);
  void StepOxygen();
  void StepChannelledHealing(float buffFactor);
  bool AnyVitalLow() const;

  static void Show(const platform::Ref<platform::UISlider>& slider, float value);
};

}  // namespace tw::core
