#pragma once

#include <string>
#include <string_view>

// Every key of the save store is built here, one function per key shape; nothing else joins
// key parts by hand. Numbers go in as plain decimals, with nothing between the parts:
// AnimalKey(2, 0, 3, kWolfLevel) is "203WolfLevel".
namespace tw::core::keys {

// Global keys.
inline constexpr std::string_view kSavedGameIndex = "SavedGameIndex";
inline constexpr std::string_view kFormationIndex = "FormationIndex";
inline constexpr std::string_view kCameraStyle = "CameraStyle";
inline constexpr std::string_view kCaustics = "Caustics";
inline constexpr std::string_view kTurnSpeedModifier = "TurnSpeedModifier";

// Slot keys: S text.
inline constexpr std::string_view kAnimalIndex = "AnimalIndex";
inline constexpr std::string_view kSavedGameName = "SavedGameName";
inline constexpr std::string_view kControlSettings = "ControlSettings";
inline constexpr std::string_view kActivateBlood = "ActivateBlood";
inline constexpr std::string_view kWaterQuality = "WaterQuality";
inline constexpr std::string_view kActivateShadows = "ActivateShadows";
inline constexpr std::string_view kGameQuality = "GameQuality";
inline constexpr std::string_view kSeenInstructions = "SeenInstructions";
inline constexpr std::string_view kCurSeasonProgress = "CurSeasonProgress";
inline constexpr std::string_view kSeasonForward = "SeasonForward";
// Slot keys with an index after the text: S text n.
inline constexpr std::string_view kFossil = "Fossil";

// Quest keys: S G text, and S G n text.
inline constexpr std::string_view kQuestStatus = "QuestStatus";
inline constexpr std::string_view kQuestType = "QuestType";
inline constexpr std::string_view kQuestItem = "QuestItem";
inline constexpr std::string_view kQuestCurCompletion = "QuestCurCompletion";
inline constexpr std::string_view kQuestLevel = "QuestLevel";

// Slot-and-kind keys: S A text.
inline constexpr std::string_view kCustomizedWolf = "CustomizedWolf";
inline constexpr std::string_view kAnimalsKilled = "AnimalsKilled";
inline constexpr std::string_view kPounceCount = "PounceCount";
inline constexpr std::string_view kTotalTreatsFed = "TotalTreatsFed";
inline constexpr std::string_view kCurrentDen = "CurrentDen";
inline constexpr std::string_view kDenPrey = "DenPrey";
// S A text n.
inline constexpr std::string_view kDensDiscovered = "DensDiscovered";
inline constexpr std::string_view kAchievement = "Achievement";
inline constexpr std::string_view kTreatCount = "TreatCount";
inline constexpr std::string_view kHasMate = "HasMate";
inline constexpr std::string_view kHasEgg = "HasEgg";
inline constexpr std::string_view kEggSpotIndex = "EggSpotIndex";
inline constexpr std::string_view kEggTimer = "EggTimer";
// S A R text.
inline constexpr std::string_view kWolfPackIndex = "WolfPackIndex";

// Animal keys: S A P text.
inline constexpr std::string_view kWolfLevel = "WolfLevel";
inline constexpr std::string_view kWolfExperience = "WolfExperience";
inline constexpr std::string_view kWolfGender = "WolfGender";
inline constexpr std::string_view kWolfAge = "WolfAge";
inline constexpr std::string_view kWolfColor = "WolfColor";
inline constexpr std::string_view kWolfTint = "WolfTint";
inline constexpr std::string_view kWolfPitch = "WolfPitch";
inline constexpr std::string_view kAnimalName = "AnimalName";
inline constexpr std::string_view kAvailableStatPoints = "AvailableStatPoints";
inline constexpr std::string_view kStat1EffectIncreaseAmount = "Stat_1_EffectIncreaseAmount";
inline constexpr std::string_view kStat2EffectIncreaseAmount = "Stat_2_EffectIncreaseAmount";
inline constexpr std::string_view kStat3EffectIncreaseAmount = "Stat_3_EffectIncreaseAmount";
inline constexpr std::string_view kStat4EffectIncreaseAmount = "Stat_4_EffectIncreaseAmount";
inline constexpr std::string_view kAvailableSkillPoints = "AvailableSkillPoints";
inline constexpr std::string_view kSkill1Level = "Skill_1_Level";
inline constexpr std::string_view kSkill2Level = "Skill_2_Level";
inline constexpr std::string_view kSkill3Level = "Skill_3_Level";
inline constexpr std::string_view kSkill4Level = "Skill_4_Level";
inline constexpr std::string_view kElementIndex = "ElementIndex";
inline constexpr std::string_view kAvailableBuffPoints = "AvailableBuffPoints";
inline constexpr std::string_view kBuffEffectIncreaseAmount = "BuffEffectIncreaseAmount";
inline constexpr std::string_view kBuffDurationIncreaseAmount = "BuffDurationIncreaseAmount";
inline constexpr std::string_view kSelectedHowlBuffIndex = "SelectedHowlBuffIndex";
inline constexpr std::string_view kSelectedGrowlBuffIndex = "SelectedGrowlBuffIndex";

// The shapes.
std::string Global(std::string_view text);
std::string Slot(int s, std::string_view text);                                         // S text
std::string SlotIndexed(int s, std::string_view text, int n);                           // S text n
std::string Quest(int s, std::string_view giver, std::string_view text);                // S G text
std::string QuestIndexed(int s, std::string_view giver, int n, std::string_view text);  // S G n text
std::string SlotKind(int s, int a, std::string_view text);                              // S A text
std::string SlotKindIndexed(int s, int a, std::string_view text, int n);                // S A text n
std::string Roster(int s, int a, int r, std::string_view text);                         // S A R text
std::string AnimalKey(int s, int a, int p, std::string_view text);                      // S A P text
// The same key written over out, for code that writes it often and keeps out's room.
void AnimalKey(std::string& out, int s, int a, int p, std::string_view text);

}  // namespace tw::core::keys
