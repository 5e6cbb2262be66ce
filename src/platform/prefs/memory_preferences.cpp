/*
 * Keeps typed values in an ordered map. The typed getters go through Find and fall back to the
 * default when the key is absent or holds another type.
 */
#include "platform/prefs/memory_preferences.h"

#include <utility>

namespace tw::platform {

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer stays good until the entry is erased; a Set on the same key changes the value behind it.
const PrefValue* MemoryPreferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
  const PrefValue* v = Find(key);
  // get_if gives null for another type, so an int 3 read through GetFloat yields the default, not
  // 3.0.
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool MemoryPreferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::vector<PrefEntry> MemoryPreferences::Entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  // Map order is the sorted order that Entries promises.
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

}  // namespace tw::platform
