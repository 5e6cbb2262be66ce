#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/field_list.h"
#include "platform/data/object_assembler.h"
#include "platform/data/scene_data_error.h"
#include "platform/scene/scene.h"

namespace tw::platform {

// The scene data of one scene: layer names, tags, templates, free tables of tuning values and
// texts, and the objects it built. A file reads:
//
//   { "layers":    { "Water": 4, "Player": 8 },
//     "tags":      [ "Player", "Water" ],
//     "tables":    { "tuning": { "bite": 12.5 } },
//     "templates": { "Fish": { <object> } },
//     "objects":   [ <object>, ... ] }
//
// <object> = { "name", "tag", "layer" (a name), "active", "position", "rotation" (Euler degrees),
//              "scale" (number or [x,y,z]), "template" (start from a copy of one),
//              "components": [ { "type": "Body", "enabled": true, "fields": { "mass": 2 } } ],
//              "children": [ <object>, ... ] }
//
// Loading is all or nothing: a refused file throws SceneDataError listing every fault as
// "file: /json/pointer: what is wrong", and leaves this data as it was. Objects wake (Awake,
// OnEnable) only once every field and reference of the whole load is set.
class SceneData {
 public:
  SceneData(Scene& scene, const ComponentRegistry& registry);

  void LoadFile(const std::string& path);
  // Several files load as one: references and templates may cross between them.
  void LoadFiles(const std::vector<std::string>& paths);
  void Load(const nlohmann::json& document, const std::string& origin = "<code>");
  // Documents parsed already (ParseFile), each with the file it came from; they load as one.
  void LoadDocuments(const std::vector<std::pair<std::string, const nlohmann::json*>>& documents);
  // One object tree from a description built in code; refused like a file.
  GameObject& Assemble(const nlohmann::json& description, Transform* parent = nullptr,
                       const std::string& origin = "<code>");

  // A fresh copy of a template; nullptr when there is no such template. The second form
  // places the copy's root at a world position and rotation.
  GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  GameObject* Instantiate(std::string_view templateName, Transform* parent, const glm::vec3& position,
                          const glm::quat& rotation);
  // A copy left inactive, whatever its template says: nothing in it wakes, enables or joins the
  // physics world until the caller activates it. A pool builds its objects ahead this way.
  GameObject* InstantiateInactive(std::string_view templateName, Transform* parent = nullptr);
  bool HasTemplate(std::string_view name) const { return templates_.count(name) > 0; }

  // Tags an object may carry ("Untagged" always); a file's "tags" add to them.
  void DeclareTag(std::string tag) { tags_.insert(std::move(tag)); }
  bool HasTag(std::string_view tag) const { return tags_.count(tag) > 0; }

  // Tables: null when absent. Keys are member names, or JSON pointers when they start with '/'.
  // A getter returns the fallback when the key is absent or holds another type.
  const nlohmann::json& Table(std::string_view name) const;
  float GetFloat(std::string_view table, std::string_view key, float fallback = 0.0f) const;
  int GetInt(std::string_view table, std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view table, std::string_view key, bool fallback = false) const;
  std::string GetString(std::string_view table, std::string_view key, std::string fallback = "") const;
  // Reads a whole table into a record with a Describe, validated like component fields.
  template <class V>
  void ReadTable(std::string_view table, V& out) const;

  // Reads and parses a JSON file; a missing file, malformed JSON or a duplicated key is refused.
  static nlohmann::json ParseFile(const std::string& path);
  static nlohmann::json ParseText(const std::string& text, const std::string& origin);

 private:
  struct TableEntry {
    nlohmann::json value;
    std::string file;
    std::string pointer;
  };
  struct Staged;

  void ReadHeader(const nlohmann::json& document, Staged& staged, FieldReader& reader) const;
  ObjectAssembler::Context MakeContext(Scene& scene, const Staged* staged) const;
  GameObject* InstantiateTemplate(std::string_view name, Transform* parent, const glm::vec3* position,
                                  const glm::quat* rotation, bool activate = true);
  const nlohmann::json* Lookup(std::string_view table, std::string_view key) const;

  Scene& scene_;
  const ComponentRegistry& registry_;
  std::set<std::string, std::less<>> tags_;
  std::map<std::string, TemplateEntry, std::less<>> templates_;
  std::map<std::string, TableEntry, std::less<>> tables_;
  ObjectIndex index_;
};

template <class V>
void SceneData::ReadTable(std::string_view table, V& out) const {
  auto it = tables_.find(table);
  FieldReader reader(it == tables_.end() ? "<tables>" : it->second.file, &registry_);
  if (it == tables_.end()) {
    reader.Error("no table '" + std::string(table) + "'");
    throw SceneDataError(std::move(reader.Errors()));
  }
  FieldReader::Relocate at(reader, it->second.file, it->second.pointer);
  reader.layerLookup = [this](std::string_view n) { return scene_.NameToLayer(n); };
  FieldCodec<V>::Read(it->second.value, out, reader, FieldLimits{});
  ObjectAssembler::Resolve(reader.TakePendingRefs(), reader, index_, scene_);
  if (reader.HasErrors()) throw SceneDataError(std::move(reader.Errors()));
}

}  // namespace tw::platform
