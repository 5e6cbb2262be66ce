/*
 * Holds the declared fields of one type and fills an object from JSON, reporting missing required
 * fields and unknown keys to the reader. Add stores a field in declaration order and indexes its
 * position by name; Read walks that order first and then looks for keys that were not declared.
 */
#include "platform/data/field_set.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/data/field_reader.h"

namespace tw::platform {
namespace {

// Levenshtein distance kept in a single row: diagonal saves the previous row's value one column to
// the left before it is overwritten. "mss" against "mass" gives 1, for one insertion.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

FieldSet::Declared& FieldSet::Add(std::string name, ReadFn read) {
  if (index_.count(name)) throw std::logic_error("field '" + name + "' is declared twice");
  index_.emplace(name, declared_.size());
  // A deque does not move its elements when it grows at the end, so the reference held by a
  // FieldOptions survives later calls.
  Declared& s = declared_.emplace_back();
  s.name = std::move(name);
  s.read = std::move(read);
  return s;
}

const FieldSet::Declared* FieldSet::Find(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &declared_[it->second];
}

void FieldSet::Read(void* object, const nlohmann::json& value, FieldReader& reader) const {
  if (!value.is_object()) {
    reader.Error("expected an object of fields, got " + FieldReader::Describe(value));
    return;
  }
  for (const Declared& s : declared_) {
    auto it = value.find(s.name);
    // An absent optional field is left alone, so the object keeps the value it already had.
    if (it == value.end()) {
      if (s.required) reader.Error("missing required field '" + s.name + "'");
      continue;
    }
    FieldReader::Scope scope(reader, s.name);
    s.read(object, *it, reader, s.limits);
  }
  for (const auto& [key, v] : value.items()) {
    if (index_.count(key)) continue;
    std::string message = "unknown field '" + key + "'";
    const Declared* best = nullptr;
    size_t bestDistance = 3;  // only close misspellings are worth suggesting
    for (const Declared& s : declared_) {
      size_t d = EditDistance(key, s.name);
      if (d < bestDistance) {
        bestDistance = d;
        best = &s;
      }
    }
    if (best) message += " (did you mean '" + best->name + "'?)";
    reader.ErrorAt(key, std::move(message));
  }
}

}  // namespace tw::platform
