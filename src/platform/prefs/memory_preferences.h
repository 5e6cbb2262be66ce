#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/preferences.h"

namespace tw::platform {

// Preferences held in memory only: the store of tests, and the read mirror of the SQLite store.
class MemoryPreferences : public Preferences {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

  void SetInt(std::string_view key, int value) override { Set(key, value); }
  void SetFloat(std::string_view key, float value) override { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }

  std::vector<PrefEntry> Entries() const override;

  // The stored value of key, or null.
  const PrefValue* Find(std::string_view key) const;
  void Set(std::string_view key, PrefValue value);

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace tw::platform
