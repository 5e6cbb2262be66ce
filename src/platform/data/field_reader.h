#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/scene_data_error.h"
#include "platform/scene/ref.h"

namespace tw::platform {

class GameObject;
class ComponentRegistry;

// The state of one pass over scene data: where in which file we are, the faults found so far,
// and the references to other objects waiting for the whole tree to exist.
class FieldReader {
 public:
  // Binds a found object into a reference slot; returns what is wrong, or "" when bound.
  using Bind = std::function<std::string(GameObject&)>;
  struct PendingRef {
    std::string file;
    std::string pointer;
    std::string name;
    std::vector<Ref<GameObject>> roots;  // object trees searched first, innermost first
    Bind bind;
  };

  FieldReader(std::string file, const ComponentRegistry* registry = nullptr);

  const std::string& File() const { return file_; }
  const std::string& Pointer() const { return pointer_; }

  void Error(std::string message);  // at the current pointer
  void ErrorAt(std::string_view key, std::string message);
  void ErrorAt(const std::string& file, const std::string& pointer, std::string message);
  bool HasErrors() const { return !errors_.empty(); }
  std::vector<DataError>& Errors() { return errors_; }

  // Steps into a member or an element for the lifetime of the scope.
  class Scope {
   public:
    Scope(FieldReader& reader, std::string_view key);
    Scope(FieldReader& reader, size_t index);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldReader& reader_;
    size_t length_;
  };
  // Reads another place (a template's own file) for the lifetime of the scope.
  class Relocate {
   public:
    Relocate(FieldReader& reader, std::string file, std::string pointer);
    ~Relocate();
    Relocate(const Relocate&) = delete;
    Relocate& operator=(const Relocate&) = delete;

   private:
    FieldReader& reader_;
    std::string file_;
    std::string pointer_;
  };

  // References resolve after the whole tree (or file) has been built.
  void DeferReference(std::string name, Bind bind);
  std::vector<PendingRef> TakePendingRefs();
  void PushRoot(GameObject& root);
  void PopRoot();

  // Layer names for layer masks; -1 when unknown.
  std::function<int(std::string_view)> layerLookup;
  // The registered name of a component type, for messages.
  std::string TypeNameOf(std::type_index type) const;

  static std::string Escape(std::string_view key);           // a key as a JSON pointer token
  static std::string Describe(const nlohmann::json& value);  // "a string", "3.5", ... for messages

 private:
  std::string file_;
  std::string pointer_;
  const ComponentRegistry* registry_;
  std::vector<DataError> errors_;
  std::vector<PendingRef> pending_;
  std::vector<Ref<GameObject>> roots_;
};

}  // namespace tw::platform
