/*
 * Times single integer writes and reads on an SQLite-backed store that already holds 300 keys.
 * Each benchmark builds its own store in a temporary directory and fills it before the timed loop,
 * so only the single call is measured.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/sqlite_preferences.h"

namespace {

// A store in a fresh temporary directory, removed afterwards.
class TempStore {
 public:
  TempStore() {
    // mkdtemp writes the real name over the six X's, so this has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-prefs-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
    prefs_.emplace(dir_ + "/saves.db");
  }
  ~TempStore() {
    // The store goes first, so it is not still open on files that are being deleted.
    prefs_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  tw::platform::SqlitePreferences& Prefs() { return *prefs_; }

 private:
  std::string dir_;
  std::optional<tw::platform::SqlitePreferences> prefs_;
};

// One durable write: the game writes a key on every change of its state.
void BM_SqlitePreferencesSetInt(benchmark::State& state) {
  TempStore store;
  for (int i = 0; i < 300; ++i) store.Prefs().SetInt("Slot0Key" + std::to_string(i), i);
  int value = 0;
  // The value rises each time, so no write repeats the stored one.
  for (auto _ : state) store.Prefs().SetInt("Slot0CurLevel", ++value);
}
BENCHMARK(BM_SqlitePreferencesSetInt);

void BM_SqlitePreferencesGetInt(benchmark::State& state) {
  TempStore store;
  for (int i = 0; i < 300; ++i) store.Prefs().SetInt("Slot0Key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.Prefs().GetInt("Slot0Key150"));
}
BENCHMARK(BM_SqlitePreferencesGetInt);

}  // namespace
