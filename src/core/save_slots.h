#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::core {

// The save slots: choosing, naming and resetting a slot, and restoring the player animal from the
// store at start-up (its family restores itself).
class SaveSlots : public SimModule {
 public:
  static void Describe(platform::FieldList<SaveSlots>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(ModuleMethods<SaveSlots>& methods);
  static constexpr int kSlotCount = 5;
  static constexpr int kKindCount = 10;
  static constexpr const char* kEmptySlotText = "-------- EMPTY --------";

  explicit SaveSlots(SimManager& manager) : SimModule(manager) {}

  int savedGameIndex = 0;
  int curAnimalIndex = 0;
  std::array<int, 6> packIndexOrganization{0, 1, 2, 3, 4, 5};
  int curPackIndex = 0;
  std::array<std::string, 6> animalNames;
  int playerGenderIndex = 0;
  int colorIndex = 0;
  int statsPounceCount = 0;

  // Scene data.
  std::vector<std::string> randomNameList;
  platform::Ref<platform::GameObject> playerSpawnPoint;
  std::vector<platform::Ref<platform::GameObject>> waterSpawnPoints;
  int newMask = -1;  // the ground layers (every layer by default)

  // Slot loading; LoadSave1..LoadSave5 call it with 0..4.
  void LoadSave(int slot);
  void SetSaveName(const std::string& nameToSet);
  void UpdateSavedGameNames();
  void PromptForReset();
  void CancelReset();
  void ResetData();

  // Reads the active slot and kind (scene start).
  void ReadActiveSlot();
  void SetupPlayerAnimal();

  void RestoreNames();
  void UpdateNames();
  void SetNewName(const std::string& newName, int indexToSet);
  void SetRandomName(int indexToSet);
  // An animal nobody has customised gets a new random name at every start.
  void RenameUncustomisedAnimal();
  void EditPlayerName();
  std::string GetAnimalName(int indexToGet) const;
  std::string GetPlayerName() const;

  // A point on the ground near a position: x and z within ±2, a ray straight down from
  // `above` units over it, up to 300 units, against the ground mask; the position itself on a miss.
  glm::vec3 GroundPointNear(const glm::vec3& position, float above);

  // The pack index at a roster position (0 is the controlled animal, s + 1 family slot s); 0
  // outside the roster.
  int PackIndexAt(int rosterPosition) const;
  // A stored index that must index a table of `size` entries: anything else reads as `fallback`.
  static int IndexOr(int stored, size_t size, int fallback);

 private:
  void RestoreRoster();
  void RestoreLooks();
  void RestorePlace();
  void RestoreDenPrey();
};

}  // namespace tw::core
