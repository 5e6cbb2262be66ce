#pragma once

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <memory>

#include "platform/audio/audio_clip.h"

namespace tw::platform {
class AudioSource;
class ParticleSystem;
}  // namespace tw::platform
namespace tw::hud {
class VitalsBars;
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
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(ModuleMethods<Vitals>& methods);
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

  // What the HUD shows of them.
  platform::Ref<hud::VitalsBars> bars;
  platform::Ref<platform::ParticleSystem> healParticles;
  platform::Ref<platform::AudioSource> managerAudio;  // the manager's 2D source
  std::shared_ptr<const platform::AudioClip> outOfEnergySound;

  // Hunger.
  void GainHunger();
  void StopGainingHunger();
  void StartLosingHunger();
  // Energy.
  void LoseEnergy();
  void StopLosingEnergy();
  void StartGainingEnergy();
  void PlayerOutOfEnergy();
  void Run(float coolTime);
  void StopRunning();
  bool HasEnergy();
  void DrinkWater(float coolTime);
  // Oxygen: the flag means the animal cannot breathe now.
  void SetAnimalUnderwater(bool isUnderwater);
  // Health.
  void GainHealth();
  void StartHealing();
  void StopHealing();
  void LifestealHealthGain(int gainAmount);
  void CalculateMaxHealth();
  void UpdateHealthSliders();
  void MaxOutStats();
  // Damage.
  void DamagePlayer(int dmgAmount, bool canReduce);
  void PlayerHit(int dmgAmount);
  void RemoveHealthPercentage(float dmgPercentage);
  // Flashes.
  void FlashHurt();
  void UnflashHurt();
  void FlashScreen();
  void UnflashScreen();
  // Death.
  void PlayerKilled(bool trySwap);
  // The family slot to continue as: alive, following, level 5 or more; the highest level wins,
  // the lowest slot among equals. -1 when none qualifies.
  int TakeOverCandidate() const;
  void ResetGame();

  // The meter step's parts, in their order.
  void StepHealthRegeneration(float buffFactor);
  void StepHunger();
  void StepEnergy(float buffFactor);
  void StepOxygen();
  void StepChannelledHealing(float buffFactor);
  bool AnyVitalLow() const;
  // The controlled animal has died and waits for its respawn.
  bool PlayerDead() const;

 private:
  // The take-over into a family slot; true when control changed hands.
  bool TakeControlOf(int slot);
  void SetFamilyRunning(bool running);
};

}  // namespace tw::core
