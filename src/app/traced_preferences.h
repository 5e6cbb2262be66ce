#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"

namespace tw::app {

// The save store, telling which writes it has kept: each write, delete and delete-all prints a
// line before it starts ("writing", "deleting", "deleting-all") and one after it has returned
// ("written", "deleted", "deleted-all"), each flushed at once, so that a process watching the
// output knows every completed write and the one at most still under way when the game died.
//
//   written<TAB>key<TAB>type<TAB>value      type is int, float or string
//   deleted<TAB>key
//   deleted-all
//
// Keys and strings escape backslash, tab, newline and other control bytes as \\, \t, \n and
// \xHH; floats print in their shortest exact form. Once the store cannot keep writes (it lives
// in memory, or a write failed), nothing more is printed: a line always means "on disk".
class TracedPreferences : public platform::Preferences {
 public:
  TracedPreferences(std::unique_ptr<platform::SqlitePreferences> store, std::FILE* out);

  int GetInt(std::string_view key, int defaultValue = 0) const override {
    return store_->GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return store_->GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    return store_->GetString(key, defaultValue);
  }

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  std::vector<platform::PrefEntry> Entries() const override { return store_->Entries(); }

  const platform::SqlitePreferences& Store() const { return *store_; }

  // One value as a trace line shows it: "int<TAB>5", "string<TAB>a\tb".
  static std::string FormatValue(const platform::PrefValue& value);
  // The escaped form of a key or string.
  static std::string Escape(std::string_view text);

 private:
  bool Keeping() const { return !store_->InMemoryFallback() && !store_->WriteFailed(); }
  void Line(std::string_view verb, std::string_view rest);
  template <class Write>
  void Traced(std::string_view key, const platform::PrefValue& value, Write write);

  std::unique_ptr<platform::SqlitePreferences> store_;
  std::FILE* out_;
};

}  // namespace tw::app
