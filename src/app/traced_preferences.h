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
// line before it starts ("writing", "deleting", "deleting-all") and one after it has returned,
// each flushed at once, so that a process watching the output knows every completed write and
// the one at most still under way when the game died. After it has returned the line says where
// the change went:
//
//   written<TAB>key<TAB>type<TAB>value      in the file; type is int, float or string
//   deleted<TAB>key
//   deleted-all
//   queued                                  not yet: the file was locked or the write failed
//
// A queued change is held in memory and retried; once it reaches the file its own "written",
// "deleted" or "deleted-all" line follows, with no "writing" before it (a later change of the
// same key replaces it in the queue). Keys and strings escape backslash, tab, newline and other
// control bytes as \\, \t, \n and \xHH; floats print in their shortest exact form. A store that
// keeps nothing (it lives in memory, or it is read-only) prints nothing.
class TracedPreferences : public platform::Preferences {
 public:
  TracedPreferences(std::unique_ptr<platform::SqlitePreferences> store, std::FILE* out);
  ~TracedPreferences() override;
  TracedPreferences(const TracedPreferences&) = delete;
  TracedPreferences& operator=(const TracedPreferences&) = delete;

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
  platform::SqlitePreferences& Store() { return *store_; }

  // One value as a trace line shows it: "int<TAB>5", "string<TAB>a\tb".
  static std::string FormatValue(const platform::PrefValue& value);
  // The escaped form of a key or string.
  static std::string Escape(std::string_view text);

 private:
  void Line(std::string_view verb, std::string_view rest);
  // The line after a change has returned, from where the store put it.
  void Done(std::string_view verb, std::string_view rest);
  template <class Write>
  void Traced(std::string_view key, const platform::PrefValue& value, Write write);

  std::unique_ptr<platform::SqlitePreferences> store_;
  std::FILE* out_;
};

}  // namespace tw::app
