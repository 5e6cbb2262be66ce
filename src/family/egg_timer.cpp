/*
 * Counts one egg down in frame time. StartClock arms the timer and a save that repeats every
 * second; Update subtracts frame time and, at zero, ends the saves, stores the result and reports
 * to Breeding.
 */
#include "family/egg_timer.h"

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/breeding.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene.h"

namespace tw::family {

const platform::MethodTable& EggTimer::Methods() const {
  // The name must match the string given to InvokeRepeating and CancelInvoke.
  static const platform::MethodTable table(
      [](platform::MethodTable& t) { t.Add("SaveTimeLeft", &EggTimer::SaveTimeLeft); });
  return table;
}

void EggTimer::StartClock(int newEggIndex, int newEggSpotIndex, float newTimeRemaining) {
  SetEnabled(true);
  mateIndex = newEggIndex;
  eggSpotIndex = newEggSpotIndex;
  timeLeft = newTimeRemaining;
  isActive = true;
  // Without this, restarting a running clock could leave two repeating saves.
  CancelInvoke("SaveTimeLeft");
  InvokeRepeating("SaveTimeLeft", 1.0f, 1.0f);
}

void EggTimer::SaveTimeLeft() {
  core::SimManager* sim = core::SimManager::instance;
  if (!sim) return;
  sim->Prefs().SetFloat(core::keys::SlotKindIndexed(sim->saves.savedGameIndex, sim->saves.curAnimalIndex,
                                                    core::keys::kEggTimer, mateIndex),
                        timeLeft);
}

void EggTimer::Update() {
  if (!isActive) return;
  timeLeft -= scene.time.deltaTime;
  if (timeLeft > 0.0f) return;
  // Clamped before the last save, so the store holds exactly 0, which the restore reads as ready
  // to hatch.
  timeLeft = 0.0f;
  isActive = false;
  CancelInvoke("SaveTimeLeft");
  SaveTimeLeft();
  if (core::SimManager* sim = core::SimManager::instance)
    sim->breeding.EggReadyToHatch(mateIndex, eggSpotIndex);
  SetEnabled(false);
}

}  // namespace tw::family
