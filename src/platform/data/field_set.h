#pragma once

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw::platform {

class FieldReader;
template <class T>
class FieldList;

// Checks a field declares beside its type; they apply to each element of an array.
struct FieldLimits {
  std::optional<double> min;
  std::optional<double> max;
  bool layerMask = false;  // an int read from a list of layer names
};

// The loadable fields of one type, in declaration order. Built once from the type's Describe.
class FieldSet {
 public:
  using ReadFn = std::function<void(void* object, const nlohmann::json& value, FieldReader& reader,
                                    const FieldLimits& limits)>;
  struct Declared {
    std::string name;
    ReadFn read;
    FieldLimits limits;
    bool required = false;
  };

  // A record an object holds that only the object itself can list (a hub's modules, owned
  // through pointers and known once the hub is built): read under its name, in place.
  struct Part {
    std::string name;
    void* object = nullptr;
    const FieldSet* fields = nullptr;
  };
  using PartsFn = std::function<std::vector<Part>(void* object)>;

  Declared& Add(std::string name, ReadFn read);  // a name declared twice is a programming error
  // The records each object lists for itself, read in its order after the declared fields.
  void SetParts(PartsFn parts) { parts_ = std::move(parts); }
  const Declared* Find(std::string_view name) const;
  size_t Size() const { return declared_.size(); }

  // Reads a JSON object into object: declared fields in order, then the object's own parts, then
  // every unknown key is a fault.
  void Read(void* object, const nlohmann::json& value, FieldReader& reader) const;

 private:
  std::deque<Declared> declared_;
  std::unordered_map<std::string, size_t> index_;
  PartsFn parts_;
};

// Chained checks on a declared field: fields.Add("mass", &Body::mass).Min(0).
class FieldOptions {
 public:
  explicit FieldOptions(FieldSet::Declared& declared) : declared_(declared) {}
  FieldOptions& Min(double v) {
    declared_.limits.min = v;
    return *this;
  }
  FieldOptions& Max(double v) {
    declared_.limits.max = v;
    return *this;
  }
  FieldOptions& Range(double lo, double hi) { return Min(lo).Max(hi); }
  FieldOptions& Required() {
    declared_.required = true;
    return *this;
  }
  FieldOptions& LayerMask() {
    declared_.limits.layerMask = true;
    return *this;
  }

 private:
  FieldSet::Declared& declared_;
};

// The fields of a record type (one with a static Describe), built on first use. The schema is
// fixed code, not tuning, so holding it for the program's life is safe across scene reloads.
template <class T>
const FieldSet& FieldsOf();

}  // namespace tw::platform
