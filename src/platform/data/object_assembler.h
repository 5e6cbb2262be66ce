#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/scene/scene.h"

namespace tw::platform {

// A template as written: its description and where it sits, for messages.
struct TemplateEntry {
  nlohmann::json description;
  std::string file;
  std::string pointer;
};

// Object names that references may point at beyond their own tree; several objects may share one.
using ObjectIndex = std::multimap<std::string, Ref<GameObject>, std::less<>>;

// Builds object trees from descriptions (objects and templates alike) and binds their
// references. Every fault goes to the reader; building carries on to find the others.
//
// A tree is built with its root inactive, so no component wakes before its fields and
// references are set; the caller activates the root (with the flag Build hands back).
class ObjectAssembler {
 public:
  struct Context {
    Scene& scene;
    const ComponentRegistry& registry;
    std::function<int(std::string_view)> layer;  // -1 when unknown
    std::function<bool(std::string_view)> knownTag;
    std::function<const TemplateEntry*(std::string_view)> findTemplate;
  };

  ObjectAssembler(Context context, FieldReader& reader) : context_(std::move(context)), reader_(reader) {}

  // The description at the reader's current place.
  GameObject* Build(const nlohmann::json& description, Transform* parent, bool& active);
  // A fresh copy of a template (nullptr if there is no such template).
  GameObject* BuildTemplate(std::string_view name, Transform* parent, bool& active);

  // Binds pending references to the nearest object of that name: inside the object that holds
  // the field, then inside each enclosing object up to the tree's root, then among the indexed
  // objects, then among the scene's active objects. "a/b" names child b of object a. Two
  // matches at the same distance are refused as ambiguous.
  static void Resolve(std::vector<FieldReader::PendingRef> pending, FieldReader& reader,
                      const ObjectIndex& index, const Scene& scene);
  static void AddToIndex(GameObject& root, ObjectIndex& index);

  // Deeper nesting (children, and templates within templates) is refused rather than followed
  // down the stack; more objects than this in one load or copy are refused rather than built
  // (templates holding copies of templates grow as powers of two).
  static constexpr int kMaxNesting = 100;
  static constexpr size_t kMaxObjects = 100000;
  // True once one of those limits was hit: nothing more is built.
  bool GaveUp() const { return gaveUp_; }

 private:
  GameObject* BuildObject(const nlohmann::json& description, Transform* parent, bool isRoot,
                          std::string_view defaultName, bool& active);
  GameObject* ExpandTemplate(const nlohmann::json& name, Transform* parent, bool isRoot, bool& active);
  // A template's description built where it was written, the template marked as being expanded.
  GameObject* BuildEntry(const TemplateEntry& entry, std::string_view name, Transform* parent, bool isRoot,
                         bool& active);
  void AddComponents(GameObject& object, const nlohmann::json& list);
  void ApplyProperties(GameObject& object, const nlohmann::json& description);

  Context context_;
  FieldReader& reader_;
  void GiveUp(const std::string& why);

  std::vector<std::string> expanding_;  // templates being expanded, to refuse cycles
  int depth_ = 0;
  size_t built_ = 0;
  bool gaveUp_ = false;
};

}  // namespace tw::platform
