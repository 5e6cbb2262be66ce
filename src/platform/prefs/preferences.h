#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw::platform {

enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names the dump and the stored table use.
std::string_view PrefTypeName(PrefType type);

// A stored value; its alternative is its type.
using PrefValue = std::variant<int, float, std::string>;

inline PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

struct PrefEntry {
  std::string key;
  PrefValue value;
  PrefType Type() const { return TypeOf(value); }
};

// Typed values under case-sensitive keys. A key holds one value of one type: reading it as
// another type gives the default, and writing it with another type replaces it. Every write
// is kept at once; there is no save step.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Every entry, sorted by key (byte order).
  virtual std::vector<PrefEntry> Entries() const = 0;
};

}  // namespace tw::platform
