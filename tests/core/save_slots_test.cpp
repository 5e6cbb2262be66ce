/*
 * Exercises saving and restoring as a round trip through the preference store. A test writes raw
 * keys, lets StartGame() or Reload() build the game from them, and compares the managers, the
 * player, the family and the scene objects with what was stored; some tests then act on the
 * running game and read the keys back. Keys are scoped by slot, by animal kind within the slot,
 * and by pack index or roster position within the kind, and several tests check that these scopes
 * stay apart. Writes have to come before the start or reload that is meant to read them.
 */
#include "core/save_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "camera/chase_camera.h"
#include "core/save_keys.h"
#include "core/stored_color.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/egg_timer.h"
#include "family/family.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/family_slot_panels.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "hud/menu_panels.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/ui/ui_label.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "support/log_capture.h"
#include "support/sim_fixture.h"
#include "wildlife/targeting.h"
#include "world/dens.h"

namespace tw::core {
namespace {

namespace k = keys;
using test::SimFixture;

// Adds two shorthands to the shared fixture, which supplies the store, the scene and the steps
// that start and reload the game.
class SaveSlotsTest : public SimFixture {
 protected:
  // Writes straight to the store and bypasses the running game, so a test follows it with
  // StartGame() or Reload() when the game has to see the value.
  void SetInt(std::string_view key, int v) { prefs.SetInt(key, v); }
  // An empty reference counts as inactive. EXPECT_TRUE on the result therefore demands that the
  // object exists and is active, while EXPECT_FALSE also accepts a missing one.
  bool Active(const platform::Ref<platform::GameObject>& o) const { return o.Get() && o->ActiveSelf(); }
};

TEST_F(SaveSlotsTest, AnAnimalNobodyCustomisedIsNamedAfreshAtEveryStart) {
  StartGame();
  // Copied rather than referenced, so the list stays valid for the comparison after Reload()
  // whatever becomes of the manager it was read from.
  const std::vector<std::string> list = Sim().saves.randomNameList;
  // An assertion, because with an empty list the search below could not succeed and would say
  // nothing about how the name was chosen.
  ASSERT_FALSE(list.empty());
  const std::string nameKey = k::AnimalKey(0, 0, 0, k::kAnimalName);
  prefs.SetString(nameKey, "Custom");
  Reload();  // not customised: a name from the list replaces the stored one
  EXPECT_NE(std::find(list.begin(), list.end(), Sim().saves.GetPlayerName()), list.end());
  EXPECT_EQ(prefs.GetString(nameKey), Sim().saves.GetPlayerName());
  prefs.SetString(nameKey, "Custom");
  // The flag belongs to the slot and kind, not to a single animal. It is the only difference from
  // the first reload: the same stored "Custom" is overwritten without it and kept with it.
  SetInt(k::SlotKind(0, 0, k::kCustomizedWolf), 1);
  Reload();
  EXPECT_EQ(Sim().saves.GetPlayerName(), "Custom");
  EXPECT_EQ(prefs.GetString(nameKey), "Custom");
}

TEST_F(SaveSlotsTest, AFreshStoreStartsSlotZeroKindZeroWithTheDefaults) {
  StartGame();
  auto& s = Sim().saves;
  EXPECT_EQ(s.savedGameIndex, 0);
  EXPECT_EQ(s.curAnimalIndex, 0);
  EXPECT_EQ(s.packIndexOrganization, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Sim().experience.curLevel, 1);
  EXPECT_EQ(Sim().experience.curExperience, 0);
  EXPECT_EQ(Sim().experience.experienceToNextLevel, 1000);
  EXPECT_EQ(Player().Looks().genderIndex, 0);
  EXPECT_EQ(Player().Looks().curColorIndex, 0);
  EXPECT_EQ(Player().Looks().curAgeIndex, 0);
  EXPECT_EQ(Player().Animal()->dogMaterial->MainColor(), platform::Color::White());
  EXPECT_FLOAT_EQ(Player().Looks().myAudio->Pitch(), 0.8f);  // absent reads 0, clamped up
  // No current den is stored, so the player begins at the spawn point. The den prey test covers
  // the other branch, where a stored den decides the position.
  EXPECT_EQ(Player().transform.Position(), spawnPoint->transform.Position());
  EXPECT_NEAR(camera->originRotation.x, 45.0f, 1e-3f);
  EXPECT_FALSE(Sim().dens.denDiscovered);
  // Having no member is a separate fact from the member data checked next: the records exist for
  // empty slots too and hold usable defaults, so HasMember() is the way to tell whether a slot is
  // occupied.
  for (int i = 0; i < family::kFamilySlotCount; ++i) EXPECT_FALSE(Sim().family.HasMember(i));
  // Each slot opens at its own level; an empty slot keeps a member's defaults.
  const int unlock[] = {5, 15, 25, 40, 60};
  for (size_t i = 0; i < Sim().family.members.size(); ++i) {
    const family::FamilyMember& m = Sim().family.members[i];
    EXPECT_EQ(m.mateunlockLevel, unlock[i]);
    EXPECT_EQ(m.mateCurrentLevel, 1);
    EXPECT_EQ(m.mateMaxHealth, 200);
    EXPECT_TRUE(m.mateIsFollowing && m.mateAliveStatus);
  }
  // A random name from the list, which is also the slot name.
  const std::string name = s.GetPlayerName();
  const auto& list = s.randomNameList;
  EXPECT_NE(std::find(list.begin(), list.end(), name), list.end());
  EXPECT_EQ(prefs.GetString(k::Slot(0, k::kSavedGameName)), name);
  EXPECT_EQ(prefs.GetString(k::AnimalKey(0, 0, 0, k::kAnimalName)), name);
  // The start that shows the instructions also marks them as seen in the store, which is why the
  // reload further down does not show them again.
  EXPECT_EQ(prefs.GetInt(k::Slot(0, k::kSeenInstructions)), 1);
  EXPECT_TRUE(Sim().instructions.instructionsShown);
  EXPECT_EQ(Sim().vitals.curHealth, Sim().vitals.maxHealth);
  EXPECT_EQ(Sim().vitals.maxHealth, 200);
  // The second start shows no instructions and keeps the name once customised.
  SetInt(k::SlotKind(0, 0, k::kCustomizedWolf), 1);
  Reload();
  EXPECT_FALSE(Sim().instructions.instructionsShown);
  EXPECT_EQ(Sim().saves.GetPlayerName(), name);
}

TEST_F(SaveSlotsTest, TwoKindsInOneSlotKeepSeparatePlayersAndFamilies) {
  // The kind is stored per slot, so slot 1 must be given its own kind index before kSavedGameIndex
  // makes it the slot to load.
  SetInt(k::Slot(1, k::kAnimalIndex), 3);
  SetInt(k::kSavedGameIndex, 1);
  SetInt(k::AnimalKey(1, 3, 0, k::kWolfLevel), 12);
  SetInt(k::AnimalKey(1, 3, 0, k::kWolfColor), 2);
  SetInt(k::SlotKindIndexed(1, 3, k::kHasMate, 0), 1);
  // Family slot n is filled from roster position n + 1, since position 0 is the controlled animal.
  // With the default roster, the mate in family slot 0 therefore has pack index 1, and its level
  // is stored under that index.
  SetInt(k::AnimalKey(1, 3, 1, k::kWolfLevel), 7);
  SetInt(k::AnimalKey(1, 0, 0, k::kWolfLevel), 30);  // kind 0 of the same slot: another animal
  StartGame();
  EXPECT_EQ(Sim().saves.curAnimalIndex, 3);
  EXPECT_EQ(Sim().experience.curLevel, 12);
  EXPECT_EQ(Player().Looks().curAnimalIndex, 3);
  EXPECT_EQ(Player().Animal()->dogMaterial->MainTexture(), "kind3_color2");
  ASSERT_TRUE(Sim().family.HasMember(0));
  EXPECT_EQ(Sim().family.members[0].mateCurrentLevel, 7);

  // Changes only the kind of the slot. After the reload, level 30 and the absent mate come from
  // the keys of kind 0, while everything stored for kind 3 is left out of the picture.
  SetInt(k::Slot(1, k::kAnimalIndex), 0);
  Reload();
  EXPECT_EQ(Sim().experience.curLevel, 30);
  EXPECT_EQ(Player().Animal()->dogMaterial->MainTexture(), "kind0_color0");
  EXPECT_FALSE(Sim().family.HasMember(0));
}

TEST_F(SaveSlotsTest, TheRosterComesBackFromItsSixKeysAndEachAnimalKeepsItsOwnData) {
  // After a take-over: pack index 2 is controlled, the starter animal stands in slot 1.
  const int order[6] = {2, 1, 0, 3, 4, 5};
  for (int r = 0; r < 6; ++r) SetInt(k::Roster(0, 0, r, k::kWolfPackIndex), order[r]);
  SetInt(k::AnimalKey(0, 0, 2, k::kWolfLevel), 20);
  SetInt(k::AnimalKey(0, 0, 2, k::kWolfAge), 1);
  SetInt(k::AnimalKey(0, 0, 2, k::kWolfGender), 1);
  SetInt(k::AnimalKey(0, 0, 0, k::kWolfLevel), 9);
  SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 1), 1);
  prefs.SetString(k::AnimalKey(0, 0, 0, k::kAnimalName), "Starter");
  prefs.SetString(k::AnimalKey(0, 0, 2, k::kAnimalName), "Second");
  // Keeps the stored name of the controlled animal, which the start would otherwise replace with a
  // random one before GetPlayerName() is checked.
  SetInt(k::SlotKind(0, 0, k::kCustomizedWolf), 1);
  StartGame();
  auto& s = Sim().saves;
  EXPECT_EQ(s.packIndexOrganization, (std::array<int, 6>{2, 1, 0, 3, 4, 5}));
  EXPECT_EQ(s.curPackIndex, 2);
  EXPECT_EQ(Sim().experience.curLevel, 20);
  EXPECT_EQ(Player().Looks().curAgeIndex, 1);  // not the starter: its stored age from level 15
  EXPECT_EQ(Player().Looks().genderIndex, 1);
  EXPECT_EQ(s.GetPlayerName(), "Second");
  // GetAnimalName() takes a roster position, not a pack index. Position 2 maps to pack index 0,
  // hence the starter's name.
  EXPECT_EQ(s.GetAnimalName(2), "Starter");
  ASSERT_TRUE(Sim().family.HasMember(1));
  EXPECT_EQ(Sim().family.members[1].mateCurrentLevel, 9);
  // A member's health after the late start: ceil((s1/10 + 1) * 200 * ((9 - 1) / 5 + 1)).
  EXPECT_EQ(Sim().family.members[1].mateMaxHealth, 520);
}

TEST_F(SaveSlotsTest, EggsResumeOrWaitToHatch) {
  SetInt(k::SlotKindIndexed(0, 0, k::kHasEgg, 1), 1);
  SetInt(k::SlotKindIndexed(0, 0, k::kEggSpotIndex, 1), 3);
  prefs.SetFloat(k::SlotKindIndexed(0, 0, k::kEggTimer, 1), 120.0f);
  SetInt(k::SlotKindIndexed(0, 0, k::kHasEgg, 2), 1);
  // An egg whose time is already 0 is still an egg. It gets its object and the hatch button at
  // once, and its timer is never made active, in contrast to the egg in slot 1 that goes on
  // counting.
  prefs.SetFloat(k::SlotKindIndexed(0, 0, k::kEggTimer, 2), 0.0f);
  StartGame();
  auto& fam = Sim().family;
  const hud::FamilySlotPanels& shown = *fam.panels;
  auto& timer = *Sim().breeding.eggTimers[1];
  EXPECT_TRUE(timer.isActive);
  EXPECT_EQ(timer.eggSpotIndex, 3);
  // The countdown is already running while StartGame() finishes, so about 0.2 s of the stored 120
  // are gone by now.
  EXPECT_NEAR(timer.timeLeft, 119.8f, 0.05f);
  EXPECT_FALSE(Active(shown.mateHatchButtons[1]));
  EXPECT_TRUE(Active(shown.mateEggPanels[1]));
  EXPECT_TRUE(Active(shown.mateHatchButtons[2]));
  EXPECT_FALSE(Sim().breeding.eggTimers[2]->isActive);
  EXPECT_EQ(ObjectsNamed("Egg"), 2);
  // An egg lies at the den centre even before a den is found.
  EXPECT_EQ(fam.members[1].eggObject->transform.Position(), dens[0]->transform.Position());
  // The countdown saves every second and ends in the hatch button.
  scene->RunSeconds(2.0f);
  // The live timer stands near 117.8 here, but the store holds the value of the latest one-second
  // save, which is why about 118 is expected.
  EXPECT_NEAR(prefs.GetFloat(k::SlotKindIndexed(0, 0, k::kEggTimer, 1)), 118.0f, 0.1f);
  // Longer than the roughly 118 s that remain, so the countdown is sure to end within this run.
  // The repeating save has to be cancelled then, as the last check of the test confirms.
  scene->RunSeconds(120.0f, 0.1f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(k::SlotKindIndexed(0, 0, k::kEggTimer, 1)), 0.0f);
  EXPECT_TRUE(Active(shown.mateHatchButtons[1]));
  EXPECT_FALSE(timer.IsInvoking("SaveTimeLeft"));
}

TEST_F(SaveSlotsTest, DenPreyRestoresAtMostThreeCarcassesAndIsDeleted) {
  // Five is more than the restore will place. The surplus is dropped rather than kept for later,
  // because the key is deleted once it has been read; leaving it would bring the same prey back at
  // every start.
  SetInt(k::SlotKind(0, 0, k::kDenPrey), 5);
  // A valid stored den also counts as discovered and puts the player inside it, so this one key
  // sets denDiscovered, isInDen and the start position.
  SetInt(k::SlotKind(0, 0, k::kCurrentDen), 2);
  StartGame();
  int placed = 0;
  for (auto* c : carcasses) {
    if (!c->ActiveSelf()) continue;
    ++placed;
    EXPECT_FLOAT_EQ(c->transform.Position().y, -40.0f);  // on the ground below the den
    EXPECT_NEAR(c->transform.Position().x, dens[2]->transform.Position().x, 2.0f);
  }
  EXPECT_EQ(placed, 3);
  EXPECT_FALSE(prefs.HasKey(k::SlotKind(0, 0, k::kDenPrey)));
  EXPECT_TRUE(Sim().dens.denDiscovered);
  EXPECT_TRUE(Sim().dens.isInDen);
  EXPECT_EQ(Player().transform.Position(), dens[2]->transform.Position());
}

TEST_F(SaveSlotsTest, RenamingTheStarterAnimalRenamesTheSlotWhereverItStands) {
  const int order[6] = {3, 0, 1, 2, 4, 5};  // the starter stands at roster position 1
  for (int r = 0; r < 6; ++r) SetInt(k::Roster(0, 0, r, k::kWolfPackIndex), order[r]);
  // Stops the start from giving the controlled animal a random name, so the name changes checked
  // below come from SetNewName().
  SetInt(k::SlotKind(0, 0, k::kCustomizedWolf), 1);
  prefs.SetString(k::Slot(0, k::kSavedGameName), "Old");
  StartGame();
  auto& s = Sim().saves;
  // The second argument is a roster position. Position 0 maps to pack index 3, which is not the
  // starter, so the animal's own key changes and the slot keeps "Old". The call for position 1
  // reaches pack index 0 and changes both.
  s.SetNewName("Bruiser", 0);  // the controlled animal, pack index 3
  EXPECT_EQ(prefs.GetString(k::Slot(0, k::kSavedGameName)), "Old");
  EXPECT_EQ(prefs.GetString(k::AnimalKey(0, 0, 3, k::kAnimalName)), "Bruiser");
  s.SetNewName("Founder", 1);  // pack index 0
  EXPECT_EQ(prefs.GetString(k::Slot(0, k::kSavedGameName)), "Founder");
  EXPECT_EQ(s.GetAnimalName(1), "Founder");
  EXPECT_EQ(Sim().hud.menus->nameLabels[1]->text, "Founder");
  // Valid positions run from 0 to 5. The label check after UpdateSavedGameNames() would reveal a
  // slot name altered by this call, since slot 0 must still read "Founder".
  s.SetNewName("Nobody", 6);  // outside the roster: nothing
  s.UpdateSavedGameNames();
  EXPECT_EQ(Sim().hud.menus->savedGameLabels[0]->text, "Founder");
  EXPECT_EQ(Sim().hud.menus->savedGameLabels[1]->text, "-------- EMPTY --------");
}

TEST_F(SaveSlotsTest, ResetKeepsExactlyTheKeysItMustKeep) {
  const int s = 2;
  const int a = 4;
  SetInt(k::kSavedGameIndex, s);
  SetInt(k::Slot(s, k::kAnimalIndex), a);
  // The start comes first so that slot 2 and kind 4 are the loaded ones, which are the ones
  // ResetData() clears. The store is emptied afterwards to remove whatever the start itself wrote;
  // otherwise the exact count at the end could not hold.
  StartGame();
  prefs.DeleteAll();
  // Everything a slot-and-kind can hold, plus neighbours that must survive.
  std::vector<std::string> wiped;
  for (auto t : {k::kAnimalsKilled, k::kCustomizedWolf, k::kDenPrey, k::kPounceCount, k::kTotalTreatsFed,
                 k::kCurrentDen}) {
    wiped.push_back(k::SlotKind(s, a, t));
  }
  // Covers all six pack indices, not just the controlled animal: a reset that cleared only index 0
  // would leave the levels and names of family members behind.
  for (int i = 0; i < 6; ++i) {
    for (auto t : {k::kAnimalName,
                   k::kSkill1Level,
                   k::kSkill2Level,
                   k::kSkill3Level,
                   k::kAvailableSkillPoints,
                   k::kElementIndex,
                   k::kAvailableStatPoints,
                   k::kStat1EffectIncreaseAmount,
                   k::kStat2EffectIncreaseAmount,
                   k::kStat3EffectIncreaseAmount,
                   k::kStat4EffectIncreaseAmount,
                   k::kSelectedHowlBuffIndex,
                   k::kSelectedGrowlBuffIndex,
                   k::kBuffEffectIncreaseAmount,
                   k::kBuffDurationIncreaseAmount,
                   k::kAvailableBuffPoints,
                   k::kWolfColor,
                   k::kWolfPitch,
                   k::kWolfTint,
                   k::kWolfGender,
                   k::kWolfAge,
                   k::kWolfExperience,
                   k::kWolfLevel,
                   k::kWolfPackIndex}) {
      wiped.push_back(k::AnimalKey(s, a, i, t));
    }
    wiped.push_back(k::SlotKindIndexed(s, a, k::kHasMate, i));
    wiped.push_back(k::SlotKindIndexed(s, a, k::kTreatCount, i));
  }
  // This list is as much a part of the contract as the wiped one. Fossils, dens, achievements and
  // eggs outlive a reset, and so does the fourth skill level, though the first three are cleared.
  // Add a new key to one list or the other when the reset should know about it.
  std::vector<std::string> kept = {
      k::kSavedGameIndex.data(), k::kFormationIndex.data(), k::Slot(s, k::kSavedGameName),
      k::Slot(s, k::kSeenInstructions), k::Slot(s, k::kCurSeasonProgress), k::SlotIndexed(s, k::kFossil, 3),
      k::Slot(s, k::kGameQuality), k::AnimalKey(s, a, 0, k::kSkill4Level),
      k::AnimalKey(s, a, 5, k::kSkill4Level), k::SlotKindIndexed(s, a, k::kDensDiscovered, 1),
      k::SlotKindIndexed(s, a, k::kAchievement, 7), k::SlotKindIndexed(s, a, k::kHasEgg, 2),
      k::SlotKindIndexed(s, a, k::kEggSpotIndex, 2), k::SlotKindIndexed(s, a, k::kEggTimer, 2),
      // The same keys of another kind and of another slot.
      k::AnimalKey(s, a + 1, 0, k::kWolfLevel), k::SlotKind(s, a + 1, k::kAnimalsKilled),
      k::AnimalKey(s + 1, a, 0, k::kWolfLevel), k::SlotKindIndexed(s + 1, a, k::kHasMate, 0)};
  for (const auto& key : wiped) SetInt(key, 1);
  // This also stores 1 as the saved game index while slot 2 is loaded. The reset must still clear
  // slot 2, so it has to go by the indices in memory and not by the stored one.
  for (const auto& key : kept) SetInt(key, 1);
  const int reloadsBefore = Sim().sceneReloadRequests;
  Sim().saves.ResetData();
  for (const auto& key : wiped) EXPECT_FALSE(prefs.HasKey(key)) << key;
  for (const auto& key : kept) EXPECT_TRUE(prefs.HasKey(key)) << key;
  // Comparing the totals catches what the two loops cannot: a key that the reset itself writes and
  // that appears in neither list.
  EXPECT_EQ(prefs.Entries().size(), kept.size());
  EXPECT_EQ(Sim().sceneReloadRequests, reloadsBefore + 1);
}

TEST_F(SaveSlotsTest, LoadingASlotWritesItsIndexAndReloads) {
  StartGame();
  // Sent by name, the way a button would do it. The names count from 1 and the stored index from
  // 0, so "LoadSave4" writes 3.
  Sim().SendMessage("LoadSave4");
  EXPECT_EQ(prefs.GetInt(k::kSavedGameIndex), 3);
  // The request is only counted here; the test performs the reload itself on the next line, and
  // only then does savedGameIndex change.
  EXPECT_EQ(Sim().sceneReloadRequests, 1);
  Reload();
  EXPECT_EQ(Sim().saves.savedGameIndex, 3);
}

// Indices read from a damaged store must never index outside the scene's tables.
TEST_F(SaveSlotsTest, OutOfRangeStoredIndicesReadAsTheirDefaults) {
  SetInt(k::kSavedGameIndex, 9);
  StartGame();
  EXPECT_EQ(Sim().saves.savedGameIndex, 0);

  prefs.DeleteAll();
  SetInt(k::Slot(0, k::kAnimalIndex), 42);
  SetInt(k::AnimalKey(0, 0, 0, k::kWolfColor), 17);
  SetInt(k::AnimalKey(0, 0, 0, k::kWolfGender), -3);
  SetInt(k::SlotKind(0, 0, k::kCurrentDen), 99);
  // A bad roster entry falls back to its own position: 12 at position 0 reads as 0, and -1 at
  // position 1 reads as 1. The second fallback matters below, since it makes pack index 1 the mate
  // in family slot 0, whose damaged keys are stored next.
  SetInt(k::Roster(0, 0, 0, k::kWolfPackIndex), 12);
  SetInt(k::Roster(0, 0, 1, k::kWolfPackIndex), -1);
  SetInt(k::AnimalKey(0, 0, 0, k::kWolfLevel), -50);
  SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 0), 1);
  SetInt(k::AnimalKey(0, 0, 1, k::kWolfAge), 7);
  SetInt(k::AnimalKey(0, 0, 1, k::kWolfLevel), 10);
  SetInt(k::AnimalKey(0, 0, 1, k::kWolfColor), 3);
  Reload();
  auto& s = Sim().saves;
  EXPECT_EQ(s.curAnimalIndex, 0);
  EXPECT_EQ(s.packIndexOrganization[0], 0);
  EXPECT_EQ(s.packIndexOrganization[1], 1);
  EXPECT_EQ(Player().Looks().curColorIndex, 0);
  EXPECT_EQ(Player().Looks().genderIndex, 0);
  EXPECT_EQ(Sim().experience.curLevel, 1);
  EXPECT_FALSE(Sim().dens.denDiscovered);
  EXPECT_EQ(Player().transform.Position(), spawnPoint->transform.Position());
  auto* mate = Sim().family.members[0].mateAnimal->GetComponent<family::MateBehaviorController>();
  // Stops the test here if the component is missing, because the checks that follow dereference
  // the pointer.
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(mate->curAgeIndex, 0);
  EXPECT_EQ(mate->colorIndex, 0);
}

TEST_F(SaveSlotsTest, StoredLevelsReadIntoTheirRanges) {
  // The player's level stops at 100; a member's saved level is accepted up to 200.
  SetInt(k::AnimalKey(0, 0, 0, k::kWolfLevel), 150);
  // With the default roster, family slot n reads pack index n + 1. The three members thus cover a
  // level inside the range (180), one above it (250, read as 200) and one below it (-3, read as
  // 1).
  SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 1), 1);
  SetInt(k::AnimalKey(0, 0, 2, k::kWolfLevel), 180);
  SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 2), 1);
  SetInt(k::AnimalKey(0, 0, 3, k::kWolfLevel), 250);
  SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 3), 1);
  SetInt(k::AnimalKey(0, 0, 4, k::kWolfLevel), -3);
  StartGame();
  EXPECT_EQ(Sim().experience.curLevel, 100);
  EXPECT_EQ(Sim().family.members[1].mateCurrentLevel, 180);
  EXPECT_EQ(Sim().family.members[2].mateCurrentLevel, 200);
  EXPECT_EQ(Sim().family.members[3].mateCurrentLevel, 1);
  // The threshold must come from the level after clamping; taking it from the stored 250 would
  // leave the member with a level and a threshold that do not match.
  EXPECT_EQ(Sim().family.members[2].mateExperienceToNextLevel,
            progression::Experience::MateThresholdFor(200));
}

TEST_F(SaveSlotsTest, AnyStoreContentRestoresWithoutHarm) {
  // Every key the game reads, filled with random values of random types, many times over.
  std::vector<std::string> allKeys = {k::kSavedGameIndex.data(), k::kFormationIndex.data()};
  // Two slots and two kinds are filled, so a random index can switch between damaged sets. An
  // index that selects another slot finds none of these keys there and exercises the defaults.
  for (int s = 0; s < 2; ++s) {
    for (auto t :
         {k::kAnimalIndex, k::kSavedGameName, k::kControlSettings, k::kGameQuality, k::kSeenInstructions}) {
      allKeys.push_back(k::Slot(s, t));
    }
    for (int a = 0; a < 2; ++a) {
      for (auto t : {k::kCustomizedWolf, k::kPounceCount, k::kTotalTreatsFed, k::kCurrentDen, k::kDenPrey}) {
        allKeys.push_back(k::SlotKind(s, a, t));
      }
      for (int n = 0; n < 6; ++n) {
        for (auto t :
             {k::kDensDiscovered, k::kTreatCount, k::kHasMate, k::kHasEgg, k::kEggSpotIndex, k::kEggTimer}) {
          allKeys.push_back(k::SlotKindIndexed(s, a, t, n));
        }
        for (auto t :
             {k::kWolfPackIndex, k::kWolfLevel, k::kWolfExperience, k::kWolfGender, k::kWolfAge,
              k::kWolfColor, k::kWolfTint, k::kWolfPitch, k::kAnimalName, k::kStat1EffectIncreaseAmount}) {
          allKeys.push_back(k::AnimalKey(s, a, n, t));
        }
      }
    }
  }
  test::LogCapture quiet;  // damaged tints are logged
  // A fixed seed makes a failure repeatable, and the round number in the message tells which store
  // content caused it.
  platform::Random random(2024);
  // Values at and just past the limits the restore has to respect. There are fourteen entries, so
  // 13 is the highest index the draw may use; keep the two in step. The smallest int is written as
  // a subtraction because 2147483648 does not fit an int literal.
  const int extremes[] = {0,   1,   -1,  2,       5,          6,          15,
                          100, 200, 201, 1 << 30, -(1 << 30), 2147483647, -2147483647 - 1};
  for (int round = 0; round < 300; ++round) {
    prefs.DeleteAll();
    for (const auto& key : allKeys) {
      switch (random.Range(0, 4)) {
        case 0:
          break;  // absent
        case 1:
          SetInt(key, extremes[random.Range(0, 13)]);
          break;
        case 2:
          SetInt(key, random.Range(-10, 300));
          break;
        case 3:
          // One float in ten is NaN, which fails every ordered comparison and can therefore slip
          // through a clamp built from simple less-than tests.
          prefs.SetFloat(key, random.Chance(0.1f) ? std::nanf("") : random.Range(-1e6f, 1e6f));
          break;
        default:
          // Half of the strings are well-formed colours and half are runs of '#', possibly empty.
          // Any key may receive one, so numeric keys also get tested with text in them.
          prefs.SetString(key, random.Chance(0.5f)
                                   ? EncodeStoredColor({random.Value(), 0.5f, 1, 1})
                                   : std::string(static_cast<size_t>(random.Range(0, 40)), '#'));
          break;
      }
    }
    Reload();
    // A few steps let the updates run on the restored values, since a bad index or number may do
    // its damage only when it is first used.
    Steps(3);
    ASSERT_GE(Sim().experience.curLevel, 1) << "round " << round;
    ASSERT_LE(Sim().experience.curLevel, 100) << "round " << round;
  }
}

// Stored counters and experience out of their range are read into it, and the sums that grow
// them stop at the largest int rather than overflow.
TEST_F(SaveSlotsTest, StoredCountersAndExperienceAreReadIntoTheirRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int stored;
    int read;
  };
  // Negative values are raised to 0, while the largest int is legal and must come back unchanged.
  // It is also the start value from which any addition would overflow.
  for (const Case c : {Case{-5, 0}, Case{std::numeric_limits<int>::min(), 0}, Case{kMax, kMax}}) {
    SCOPED_TRACE(c.stored);
    prefs.DeleteAll();
    SetInt(k::AnimalKey(0, 0, 0, k::kWolfExperience), c.stored);
    SetInt(k::AnimalKey(0, 0, 1, k::kWolfExperience), c.stored);
    SetInt(k::SlotKindIndexed(0, 0, k::kHasMate, 0), 1);
    SetInt(k::SlotKind(0, 0, k::kPounceCount), c.stored);
    SetInt(k::SlotKind(0, 0, k::kTotalTreatsFed), c.stored);
    SetInt(k::SlotKindIndexed(0, 0, k::kTreatCount, 2), c.stored);
    StartGame();
    // Reading does not convert experience into levels: the largest int is far above the first
    // threshold of 1000 and still comes back whole.
    EXPECT_EQ(Sim().experience.curExperience, c.read);
    EXPECT_EQ(Sim().family.members[0].mateCurExperience, c.read);
    EXPECT_EQ(Sim().saves.statsPounceCount, c.read);
    EXPECT_EQ(Sim().pack.totalTreatsFed, c.read);
    EXPECT_EQ(Sim().pack.treatCounts[2], c.read);
    // Growing them from there stays in range (a sanitizer build stops at an overflow).
    Sim().experience.GainExperience(500, "");
    // A sum that wrapped around would show up as a negative number, so checking the sign is enough
    // for both start values, 0 and the largest int.
    EXPECT_GE(Sim().experience.curExperience, 0);
    EXPECT_GE(Sim().family.members[0].mateCurExperience, 0);
    Sim().targeting.PerfectPounce();
    // Holds for each case: a counter read as 0 becomes 1, and one already at the largest int stays
    // there.
    EXPECT_GE(Sim().saves.statsPounceCount, 1);
  }
}

}  // namespace
}  // namespace tw::core
