/*
 * Checks rules that span several objects or files of the scene data, and refuses the data if one
 * is broken. Walk first gathers spawners, den indices, template names and the manager's fields
 * from all documents; the checks then compare them, so a spawner in one file may name a template
 * from another. Errors are collected and thrown together, which lets the data be corrected in one
 * go. GameScene runs this after parsing and before loading, so refused data has not created any
 * objects. Values of the wrong type are passed over here.
 */
#include "scene/scene_rules.h"

#include <map>
#include <set>

#include "platform/data/scene_data_error.h"

namespace tw::scene {
namespace {

using nlohmann::json;

// A component as written, with where it stands.
struct Written {
  std::string file;
  // A path such as /objects/2/children/0/components/1, to which the checks add the field at fault.
  std::string pointer;  // of the component
  // Points into the parsed document, which must outlive this record.
  const json* fields = nullptr;
  std::string objectTag;
};

// Filled by Walk over all the documents before any check reads it.
struct Found {
  std::vector<Written> spawners;
  std::vector<Written> denIndices;  // IndexScript components of objects tagged "Den"
  const json* manager = nullptr;    // the SimManager's fields
  std::set<std::string, std::less<>> templates;
};

// Gives null for a null parent, a parent that is no object or an absent name, so lookups can be
// nested without tests in between.
const json* Member(const json* object, const char* name) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(name);
  return it == object->end() ? nullptr : &*it;
}

// Every object description of a document, children and templates included, without recursion.
void Walk(const std::string& file, const json& document, Found& found) {
  // Work is taken from the back, so later siblings are visited first and the findings do not
  // follow the order of the file.
  std::vector<std::pair<const json*, std::string>> stack;
  if (const json* objects = Member(&document, "objects"); objects && objects->is_array()) {
    for (size_t i = 0; i < objects->size(); ++i)
      stack.emplace_back(&(*objects)[i], "/objects/" + std::to_string(i));
  }
  if (const json* templates = Member(&document, "templates"); templates && templates->is_object()) {
    for (auto it = templates->begin(); it != templates->end(); ++it) {
      // Only the template's own name counts, not the names of objects inside it.
      found.templates.insert(it.key());
      stack.emplace_back(&it.value(), "/templates/" + it.key());
    }
  }
  while (!stack.empty()) {
    // Copied out rather than bound by reference, because pop_back destroys the entry.
    auto [object, pointer] = stack.back();
    stack.pop_back();
    if (!object->is_object()) continue;
    const json* tag = Member(object, "tag");
    const std::string objectTag = tag && tag->is_string() ? tag->get<std::string>() : std::string();
    if (const json* components = Member(object, "components"); components && components->is_array()) {
      for (size_t i = 0; i < components->size(); ++i) {
        const json& c = (*components)[i];
        const json* type = Member(&c, "type");
        const json* fields = Member(&c, "fields");
        // A manager without a fields object is skipped too; the checks that need its lists are
        // then left out.
        if (!type || !type->is_string() || !fields || !fields->is_object()) continue;
        const Written w{file, pointer + "/components/" + std::to_string(i), fields, objectTag};
        const std::string& name = type->get_ref<const std::string&>();
        if (name == "ProximityEnemySpawner") found.spawners.push_back(w);
        if (name == "IndexScript" && objectTag == "Den") found.denIndices.push_back(w);
        // The first manager met supplies the lists, and later ones are ignored.
        if (name == "SimManager" && !found.manager) found.manager = fields;
      }
    }
    if (const json* children = Member(object, "children"); children && children->is_array()) {
      for (size_t i = 0; i < children->size(); ++i)
        stack.emplace_back(&(*children)[i], pointer + "/children/" + std::to_string(i));
    }
  }
}

// The length of an array the manager's fields hold at module.field, or -1 when it gives none.
long ManagerListSize(const json* manager, const char* module, const char* field) {
  // An empty array gives 0, which makes every index out of range, while -1 tells the callers to
  // leave the range check out.
  const json* list = Member(Member(manager, module), field);
  return list && list->is_array() ? static_cast<long>(list->size()) : -1;
}

void CheckSpawners(const Found& found, std::vector<platform::DataError>& errors) {
  for (const Written& s : found.spawners) {
    const json* type = Member(s.fields, "mySpawnType");
    // A missing type, or any other value than "fish", selects forestAnimalList.
    const bool fish = type && type->is_string() && *type == "fish";
    const char* listName = fish ? "humanEnemiesList" : "forestAnimalList";
    const long pools = ManagerListSize(found.manager, "pools", listName);
    if (const json* indexes = Member(s.fields, "spawnableAnimalIndexes");
        indexes && indexes->is_array() && pools >= 0) {
      for (size_t i = 0; i < indexes->size(); ++i) {
        const json& v = (*indexes)[i];
        if (!v.is_number_integer()) continue;  // the loader names a value of the wrong type
        const long k = v.get<long>();
        // With 4 pools the indexes 0 to 3 pass, and 4 is reported.
        if (k < 0 || k >= pools) {
          errors.push_back({s.file, s.pointer + "/fields/spawnableAnimalIndexes/" + std::to_string(i),
                            "no pool " + std::to_string(k) + " in the manager's " + listName + " (it has " +
                                std::to_string(pools) + ")"});
        }
      }
    }
    // An empty name is accepted as no boss; any other must be a template in one of the documents.
    if (const json* boss = Member(s.fields, "bossPrefab");
        boss && boss->is_string() && !boss->get_ref<const std::string&>().empty()) {
      if (!found.templates.count(boss->get_ref<const std::string&>()))
        errors.push_back({s.file, s.pointer + "/fields/bossPrefab",
                          "no template named '" + boss->get<std::string>() + "'"});
    }
  }
}

void CheckDens(const Found& found, std::vector<platform::DataError>& errors) {
  const long dens = ManagerListSize(found.manager, "dens", "denCenterTransforms");
  std::map<long, std::string> taken;  // index -> where it was first given
  for (const Written& d : found.denIndices) {
    const json* index = Member(d.fields, "myIndex");
    if (!index || !index->is_number_integer()) continue;
    const long k = index->get<long>();
    const std::string at = d.pointer + "/fields/myIndex";
    // An index out of range is reported once and not recorded as taken. When the manager gives no
    // list, only duplicates are looked for.
    if (dens >= 0 && (k < 0 || k >= dens)) {
      errors.push_back({d.file, at,
                        "den index " + std::to_string(k) + " is not one of the manager's " +
                            std::to_string(dens) + " dens"});
    } else if (auto [it, fresh] = taken.emplace(k, d.file + ": " + at); !fresh) {
      // The emplace above leaves an existing entry alone, so it->second still tells where the
      // index was first met.
      errors.push_back({d.file, at, "den index " + std::to_string(k) + " is given already at " + it->second});
    }
  }
}

// Names must be unique among the top-level objects of all files together; children and templates
// are not compared.
void CheckNames(const std::vector<std::pair<std::string, const json*>>& documents,
                std::vector<platform::DataError>& errors) {
  std::map<std::string, std::string, std::less<>> seen;  // name -> where it was first given
  for (const auto& [file, document] : documents) {
    const json* objects = Member(document, "objects");
    if (!objects || !objects->is_array()) continue;
    for (size_t i = 0; i < objects->size(); ++i) {
      const json* name = Member(&(*objects)[i], "name");
      if (!name || !name->is_string()) continue;
      const std::string at = "/objects/" + std::to_string(i) + "/name";
      if (auto [it, fresh] = seen.emplace(name->get<std::string>(), file + ": " + at); !fresh)
        errors.push_back({file, at, "an object named '" + it->first + "' is given already at " + it->second});
    }
  }
}

}  // namespace

void CheckSceneRules(const std::vector<std::pair<std::string, const json*>>& documents) {
  Found found;
  for (const auto& [file, document] : documents) {
    // A null document is skipped here, and CheckNames passes over it because Member accepts null.
    if (document) Walk(file, *document, found);
  }
  std::vector<platform::DataError> errors;
  CheckSpawners(found, errors);
  CheckDens(found, errors);
  CheckNames(documents, errors);
  if (!errors.empty()) throw platform::SceneDataError(std::move(errors));
}

}  // namespace tw::scene
