/*
 * Tracks the current file and JSON pointer while scene data is read, and collects faults and
 * unresolved references stamped with that place. Scope and Relocate change the place and put it
 * back when destroyed, so they must end in reverse order of creation. PushRoot and PopRoot keep
 * the stack of enclosing objects that a deferred reference copies.
 */
#include "platform/data/field_reader.h"

#include "platform/data/component_registry.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

FieldReader::FieldReader(std::string file, const ComponentRegistry* registry)
    : file_(std::move(file)), registry_(registry) {}

void FieldReader::Error(std::string message) { errors_.push_back({file_, pointer_, std::move(message)}); }

void FieldReader::ErrorAt(std::string_view key, std::string message) {
  errors_.push_back({file_, pointer_ + "/" + Escape(key), std::move(message)});
}

void FieldReader::ErrorAt(const std::string& file, const std::string& pointer, std::string message) {
  errors_.push_back({file, pointer, std::move(message)});
}

FieldReader::Scope::Scope(FieldReader& reader, std::string_view key)
    : reader_(reader), length_(reader.pointer_.size()) {
  reader_.pointer_ += '/';
  reader_.pointer_ += Escape(key);
}

FieldReader::Scope::Scope(FieldReader& reader, size_t index)
    : reader_(reader), length_(reader.pointer_.size()) {
  reader_.pointer_ += '/';
  reader_.pointer_ += std::to_string(index);
}

// Cutting back to the saved length drops this step and anything appended after it: "/children/2"
// returns to "/children" when the element's scope ends.
FieldReader::Scope::~Scope() { reader_.pointer_.resize(length_); }

FieldReader::Relocate::Relocate(FieldReader& reader, std::string file, std::string pointer)
    : reader_(reader), file_(std::move(reader.file_)), pointer_(std::move(reader.pointer_)) {
  reader_.file_ = std::move(file);
  reader_.pointer_ = std::move(pointer);
}

FieldReader::Relocate::~Relocate() {
  reader_.file_ = std::move(file_);
  reader_.pointer_ = std::move(pointer_);
}

void FieldReader::DeferReference(std::string name, Bind bind) {
  // The place and the roots are copied now because the reader will have moved on by the time the
  // reference is resolved. Reversing the stack puts the innermost object first, which is the order
  // Resolve searches in.
  PendingRef p{file_, pointer_, std::move(name), {}, std::move(bind)};
  p.roots.assign(roots_.rbegin(), roots_.rend());
  pending_.push_back(std::move(p));
}

// Leaves the list empty, so a second call does not hand out the same references again.
std::vector<FieldReader::PendingRef> FieldReader::TakePendingRefs() { return std::exchange(pending_, {}); }

void FieldReader::PushRoot(GameObject& root) { roots_.emplace_back(root); }
void FieldReader::PopRoot() { roots_.pop_back(); }

std::string FieldReader::TypeNameOf(std::type_index type) const {
  if (registry_) {
    if (const std::string* name = registry_->NameOf(type)) return *name;
  }
  return "the referenced component";
}

std::string FieldReader::Escape(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  // A single pass over the input, so the tilde of an inserted ~1 is not escaped again: "a/b~c"
  // becomes "a~1b~0c".
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string FieldReader::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      std::string s = value.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "...";
      return "the string \"" + s + "\"";
    }
    case nlohmann::json::value_t::array:
      return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return value.dump();
  }
}

}  // namespace tw::platform
