// The slot restore on any store contents: keys of the game's own key set (the slot and kind
// chosen by the input's first bytes) holding values of any type, then the default scene started
// over that store and a few frames run. Set TW_FUZZ_PRINT to print the store an input makes.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_host.h"
#include "core/save_keys.h"
#include "core/stored_color.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/prefs_dump.h"
#include "platform/scene/scene.h"
#include "scene/game_scene.h"

namespace {

namespace k = tw::core::keys;

// Every key the game may read for slot s and kind a.
std::vector<std::string> KeySet(int s, int a) {
  // The list comes to 251 keys for one slot and kind. The fuzzer picks them by position, so adding
  // or reordering entries changes what a saved input means.
  std::vector<std::string> keys;
  for (std::string_view t :
       {k::kSavedGameIndex, k::kFormationIndex, k::kCameraStyle, k::kCaustics, k::kTurnSpeedModifier}) {
    keys.push_back(k::Global(t));
  }
  for (std::string_view t : {k::kAnimalIndex, k::kSavedGameName, k::kControlSettings, k::kActivateBlood,
                             k::kWaterQuality, k::kActivateShadows, k::kGameQuality, k::kSeenInstructions,
                             k::kCurSeasonProgress, k::kSeasonForward}) {
    keys.push_back(k::Slot(s, t));
  }
  // Indexed keys are offered for 0 to 9, roster places and animals below for 0 to 5; an index
  // outside these is never written.
  for (int n = 0; n < 10; ++n) keys.push_back(k::SlotIndexed(s, k::kFossil, n));
  for (std::string_view t : {k::kCustomizedWolf, k::kAnimalsKilled, k::kPounceCount, k::kTotalTreatsFed,
                             k::kCurrentDen, k::kDenPrey}) {
    keys.push_back(k::SlotKind(s, a, t));
  }
  for (std::string_view t : {k::kDensDiscovered, k::kAchievement, k::kTreatCount, k::kHasMate, k::kHasEgg,
                             k::kEggSpotIndex, k::kEggTimer}) {
    for (int n = 0; n < 10; ++n) keys.push_back(k::SlotKindIndexed(s, a, t, n));
  }
  for (int r = 0; r < 6; ++r) keys.push_back(k::Roster(s, a, r, k::kWolfPackIndex));
  for (std::string_view t : {k::kWolfLevel,
                             k::kWolfExperience,
                             k::kWolfGender,
                             k::kWolfAge,
                             k::kWolfColor,
                             k::kWolfTint,
                             k::kWolfPitch,
                             k::kAnimalName,
                             k::kAvailableStatPoints,
                             k::kStat1EffectIncreaseAmount,
                             k::kStat2EffectIncreaseAmount,
                             k::kStat3EffectIncreaseAmount,
                             k::kStat4EffectIncreaseAmount,
                             k::kAvailableSkillPoints,
                             k::kSkill1Level,
                             k::kSkill2Level,
                             k::kSkill3Level,
                             k::kSkill4Level,
                             k::kElementIndex,
                             k::kAvailableBuffPoints,
                             k::kBuffEffectIncreaseAmount,
                             k::kBuffDurationIncreaseAmount,
                             k::kSelectedHowlBuffIndex,
                             k::kSelectedGrowlBuffIndex}) {
    for (int p = 0; p < 6; ++p) keys.push_back(k::AnimalKey(s, a, p, t));
  }
  return keys;
}

// Takes the raw bits, so NaN, infinities, negative zero and denormals all turn up, which a draw
// from a numeric range would not give.
float AnyFloat(FuzzedDataProvider& in) { return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>()); }

void FillStore(FuzzedDataProvider& in, tw::platform::Preferences& prefs) {
  const int s = in.ConsumeIntegralInRange<int>(0, 4);
  const int a = in.ConsumeIntegralInRange<int>(0, 9);
  // Points the store at the chosen slot and kind, so the keys written below belong to the game
  // that gets loaded. Both keys are also in the key set, so a later step may overwrite or delete
  // them.
  prefs.SetInt(k::kSavedGameIndex, s);
  prefs.SetInt(k::Slot(s, k::kAnimalIndex), a);
  const std::vector<std::string> keys = KeySet(s, a);
  // Each pass uses up at least the byte that picks the key, so the loop ends. Once the input runs
  // dry the provider returns the low end of a range: if the last byte picks a key, the kind comes
  // out as 0 and the value as 0, and the key is set to integer 0.
  while (in.remaining_bytes() > 0) {
    // The range includes both ends, hence the minus one.
    const std::string& key = keys[in.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        prefs.SetInt(key, in.ConsumeIntegral<int>());
        break;
      case 1:  // indices and counts, where the interesting edges are
        prefs.SetInt(key, in.ConsumeIntegralInRange<int>(-2, 12));
        break;
      case 2:
        prefs.SetFloat(key, AnyFloat(in));
        break;
      case 3:
        prefs.SetString(key, in.ConsumeRandomLengthString(40));
        break;
      case 4: {
        // Declarators are evaluated left to right, so the bytes go to r, g, b and alpha in the
        // same order with any compiler.
        const float r = AnyFloat(in), g = AnyFloat(in), b = AnyFloat(in), alpha = AnyFloat(in);
        // Colour text in the game's own encoding, which random strings would seldom form, but with
        // channels that may be NaN or huge.
        prefs.SetString(key, tw::core::EncodeStoredColor({r, g, b, alpha}));
        break;
      }
      default:
        // Can undo an earlier write, including the slot and kind set at the top, so missing keys
        // are covered as well.
        prefs.DeleteKey(key);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::platform::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Lives outside the load loop, so the second load starts from whatever the first one left in the
  // store.
  tw::platform::MemoryPreferences prefs;
  FillStore(in, prefs);
  if (std::getenv("TW_FUZZ_PRINT")) tw::platform::WritePrefsDump(prefs, std::cerr);
  // A slot load during those frames rebuilds the scene over the same store, as the game host does.
  for (int load = 0; load < 2; ++load) {
    // A new scene for each load with the same seed, so an input replays with the same random
    // sequence. It is declared before the game, which refers to it and is destroyed first.
    tw::platform::Scene scene(1);
    tw::scene::GameScene game(scene, prefs, tw::app::DataDir(), true);
    scene.RunFrames(30);
    auto* device = scene.GetSystem<tw::platform::Device>();
    // Goes round again only if the game asked for a scene. The loop's limit of two loads keeps an
    // input that asks every time from running forever.
    if (!device || !device->SceneRequested()) break;
  }
  return 0;
}
