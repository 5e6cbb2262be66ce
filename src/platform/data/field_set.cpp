/*
 * Keeps the named fields of one type and reads a JSON object into an instance through them. Read
 * goes through the declared fields first, then the parts the object lists for itself, and last
 * looks for keys that belong to neither. Faults go to the reader and the pass continues, so one
 * read can report several of them.
 */
#include "platform/data/field_set.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/data/field_reader.h"

namespace tw::platform {
namespace {

// The fewest single-character inserts, deletes and replacements that turn a into b, worked out in
// one reused row: "mas" against "mass" gives 1.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous row's value at j - 1, which row itself has already lost by the time it is
    // needed.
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
  // A deque leaves its elements in place as it grows at the end, so the reference FieldOptions
  // keeps stays valid through later Adds.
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
    if (it == value.end()) {
      if (s.required) reader.Error("missing required field '" + s.name + "'");
      continue;
    }
    FieldReader::Scope scope(reader, s.name);
    s.read(object, *it, reader, s.limits);
  }
  // Asked for only now, so the object lists its parts with its declared fields already read.
  const std::vector<Part> parts = parts_ ? parts_(object) : std::vector<Part>{};
  for (const Part& p : parts) {
    auto it = value.find(p.name);
    if (it == value.end()) continue;
    FieldReader::Scope scope(reader, p.name);
    p.fields->Read(p.object, *it, reader);
  }
  for (const auto& item : value.items()) {
    const std::string& key = item.key();
    if (index_.count(key)) continue;
    if (std::any_of(parts.begin(), parts.end(), [&key](const Part& p) { return p.name == key; })) continue;
    std::string message = "unknown field '" + key + "'";
    const std::string* best = nullptr;
    size_t bestDistance = 3;  // only close misspellings are worth suggesting
    auto consider = [&](const std::string& name) {
      size_t d = EditDistance(key, name);
      // Strictly less, so a suggestion is at most 2 edits away and a tie keeps the name considered
      // first.
      if (d < bestDistance) {
        bestDistance = d;
        best = &name;
      }
    };
    for (const Declared& s : declared_) consider(s.name);
    for (const Part& p : parts) consider(p.name);
    if (best) message += " (did you mean '" + *best + "'?)";
    reader.ErrorAt(key, std::move(message));
  }
}

}  // namespace tw::platform
