// Any text as the scene data of a game scene: the loader must refuse it with a message or build
// a scene that runs.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/data/scene_data_error.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "scene/game_scene.h"

namespace {

// A data folder of our own, holding one file: game/scene.json.
// Never destroyed, so that the exit handler can still read it.
const std::string& DataDir() {
  static const std::string* dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(pattern + "/game");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(DataDir(), ec);
    });
    return new std::string(pattern);
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::platform::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(DataDir() + "/game/scene.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tw::platform::MemoryPreferences prefs;
  tw::platform::Scene scene(1);
  try {
    tw::scene::GameScene game(scene, prefs, DataDir(), true);
    scene.RunFrames(3);
  } catch (const tw::platform::SceneDataError&) {
    // Refused with a message: what the game does with a bad file.
  }
  return 0;
}
