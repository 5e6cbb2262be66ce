/*
 * Pins the exact text that each key builder produces. Stored values are found again only by this
 * text, so a changed order or spelling would cut existing saves off from the game.
 */
#include "core/save_keys.h"

#include <gtest/gtest.h>

namespace tw::core::keys {
namespace {

TEST(SaveKeys, EachShapePutsItsPartsInItsOwnOrder) {
  struct Case {
    std::string built;
    std::string expected;
  };
  // Numbers are joined without separators: 203WolfLevel is slot 2, kind 0, animal 3.
  const Case cases[] = {
      {Global(kSavedGameIndex), "SavedGameIndex"},
      {Slot(3, kAnimalIndex), "3AnimalIndex"},
      {SlotIndexed(1, kFossil, 11), "1Fossil11"},
      {Quest(4, "Mako", kQuestStatus), "4MakoQuestStatus"},
      {QuestIndexed(0, "Mako", 2, kQuestLevel), "0Mako2QuestLevel"},
      {SlotKind(2, 9, kCustomizedWolf), "29CustomizedWolf"},
      {SlotKindIndexed(2, 0, kHasMate, 4), "20HasMate4"},
      {SlotKindIndexed(0, 7, kDensDiscovered, 12), "07DensDiscovered12"},
      {Roster(1, 2, 0, kWolfPackIndex), "120WolfPackIndex"},
      {AnimalKey(2, 0, 3, kWolfLevel), "203WolfLevel"},
      {AnimalKey(4, 9, 5, kStat1EffectIncreaseAmount), "495Stat_1_EffectIncreaseAmount"},
      {AnimalKey(0, 0, 0, kWolfTint), "000WolfTint"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(SaveKeys, AKeyWrittenIntoABufferReplacesWhatItHeld) {
  // Longer than the new key, so a tail left over from the old text would show.
  std::string key = "a much longer text than any key, left from before";
  AnimalKey(key, 2, 0, 3, kWolfLevel);
  EXPECT_EQ(key, "203WolfLevel");
  // Two-digit parts must come out the same from both forms.
  AnimalKey(key, 41, 10, 5, kWolfExperience);
  EXPECT_EQ(key, AnimalKey(41, 10, 5, kWolfExperience));
}

}  // namespace
}  // namespace tw::core::keys
