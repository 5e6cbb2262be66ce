/*
 * Turns JSON descriptions into scene objects with their components and children, and later binds
 * the references between them. BuildObject does the work and calls itself for children and,
 * through ExpandTemplate and BuildEntry, for templates. A template builds the object first, then
 * the description that named it is applied on top. Most faults are reported and building goes on,
 * but passing a size or nesting limit sets gaveUp_, which stops further objects. Resolve is a
 * separate step for the references the reader deferred, to be run once the objects they name
 * exist.
 */
#include "platform/data/object_assembler.h"

#include <algorithm>
#include <array>

#include "platform/core/math.h"

namespace tw::platform {
namespace {

constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name", "template", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

// Reports each key outside the allowed list but leaves the value usable, so the caller still reads
// the keys it knows.
template <size_t N>
void CheckKeys(const nlohmann::json& value, const std::array<std::string_view, N>& allowed,
               FieldReader& reader) {
  for (const auto& [key, v] : value.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      reader.ErrorAt(key, "unknown key '" + key + "'");
    }
  }
}

// Gathers every match in the tree, the starting object included, so that the caller can tell a
// unique name from an ambiguous one.
void CollectNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
  if (object.name == name) out.push_back(&object);
  for (Transform* child : object.transform.Children()) CollectNamed(child->gameObject, name, out);
}

}  // namespace

// The root's own active flag is handed back through active and not applied, which leaves the
// caller to decide when the finished tree wakes.
GameObject* ObjectAssembler::Build(const nlohmann::json& description, Transform* parent, bool& active) {
  return BuildObject(description, parent, true, "GameObject", active);
}

// An unknown name gives null without a report here, unlike a "template" key inside scene data.
GameObject* ObjectAssembler::BuildTemplate(std::string_view name, Transform* parent, bool& active) {
  const TemplateEntry* entry = context_.findTemplate(name);
  if (!entry) return nullptr;
  return BuildEntry(*entry, name, parent, true, active);
}

// Null means the template could not be used and the reason has been reported; BuildObject then
// creates a plain object in its place.
GameObject* ObjectAssembler::ExpandTemplate(const nlohmann::json& name, Transform* parent, bool isRoot,
                                            bool& active) {
  FieldReader::Scope at(reader_, "template");
  if (!name.is_string()) {
    reader_.Error("expected a template name, got " + FieldReader::Describe(name));
    return nullptr;
  }
  const std::string& n = name.get_ref<const std::string&>();
  const TemplateEntry* entry = context_.findTemplate(n);
  if (!entry) {
    reader_.Error("unknown template '" + n + "'");
    return nullptr;
  }
  // expanding_ holds the templates being built right now, outermost first. A holding B holding A
  // is caught here, while using A twice side by side is fine because the first has been popped by
  // then.
  if (std::find(expanding_.begin(), expanding_.end(), n) != expanding_.end()) {
    reader_.Error("template '" + n + "' contains itself");
    return nullptr;
  }
  return BuildEntry(*entry, n, parent, isRoot, active);
}

GameObject* ObjectAssembler::BuildEntry(const TemplateEntry& entry, std::string_view name, Transform* parent,
                                        bool isRoot, bool& active) {
  expanding_.emplace_back(name);
  GameObject* o = nullptr;
  {
    // Faults inside the template should point into its own file. The block ends the relocation as
    // soon as the object is built, so the reader is back at the place that named the template.
    FieldReader::Relocate there(reader_, entry.file, entry.pointer);
    o = BuildObject(entry.description, parent, isRoot, name, active);
  }
  expanding_.pop_back();
  return o;
}

// Reports once and makes every later BuildObject return at entry, so a runaway expansion doesn't
// add a fault per object.
void ObjectAssembler::GiveUp(const std::string& why) {
  reader_.Error(why);
  gaveUp_ = true;
}

// Builds one object and everything below it. A null result means that nothing was created for this
// description; active is then left as the caller set it.
GameObject* ObjectAssembler::BuildObject(const nlohmann::json& description, Transform* parent, bool isRoot,
                                         std::string_view defaultName, bool& active) {
  if (gaveUp_) return nullptr;
  // Templates count as levels too: an object that names a template uses one level for its own
  // description and another for the template's.
  if (depth_ >= kMaxNesting) {
    GiveUp("objects nested deeper than " + std::to_string(kMaxNesting) +
           " levels (children, and templates within templates)");
    return nullptr;
  }
  // Gives the level back on every return path below.
  struct Level {
    int& depth;
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(depth_);
  if (!description.is_object()) {
    reader_.Error("expected an object description, got " + FieldReader::Describe(description));
    return nullptr;
  }
  CheckKeys(description, kObjectKeys, reader_);

  GameObject* o = nullptr;
  // Starts as true, takes the template's value if there is one, and is then overridden by this
  // description's "active". A template with false stays inactive unless the description says true.
  bool ownActive = true;
  if (auto t = description.find("template"); t != description.end()) {
    o = ExpandTemplate(*t, parent, isRoot, ownActive);
  }
  if (gaveUp_) return o;
  if (!o) {
    // Only objects created here count. Using a template with two children adds 3: its root and the
    // children, with nothing extra for the description that named it.
    if (++built_ > kMaxObjects) {
      GiveUp("the scene data expands to more than " + std::to_string(kMaxObjects) +
             " objects (templates holding copies of templates?)");
      return nullptr;
    }
    // Also stands in for a template that failed, so the rest of the description is still checked.
    o = &context_.scene.CreateObject(std::string(defaultName), parent, false);
  }

  // References deferred from here to PopRoot search this object's tree before the outer ones, so
  // two copies of a template can each find their own parts by the same name.
  reader_.PushRoot(*o);
  ApplyProperties(*o, description);
  if (auto a = description.find("active"); a != description.end()) {
    FieldReader::Scope at(reader_, "active");
    FieldCodec<bool>::Read(*a, ownActive, reader_, {});
  }
  if (auto c = description.find("components"); c != description.end()) {
    FieldReader::Scope at(reader_, "components");
    AddComponents(*o, *c);
  }
  if (auto children = description.find("children"); children != description.end()) {
    FieldReader::Scope at(reader_, "children");
    if (!children->is_array()) {
      reader_.Error("expected an array of object descriptions, got " + FieldReader::Describe(*children));
    } else {
      for (size_t i = 0; i < children->size(); ++i) {
        FieldReader::Scope element(reader_, i);
        // A child isn't a root, so it has already applied its flag itself and the value handed
        // back has no further use.
        bool unused = true;
        BuildObject((*children)[i], &o->transform, false, "GameObject", unused);
      }
    }
  }
  reader_.PopRoot();

  // Below an inactive root this only records the flag; nothing wakes yet.
  active = ownActive;
  if (!isRoot) o->SetActive(ownActive);
  return o;
}

// Touches only what the description names, so values set by a template remain. Position, rotation
// and a vector scale are read over the current value.
void ObjectAssembler::ApplyProperties(GameObject& o, const nlohmann::json& d) {
  if (auto it = d.find("name"); it != d.end()) {
    FieldReader::Scope at(reader_, "name");
    FieldCodec<std::string>::Read(*it, o.name, reader_, {});
  }
  if (auto it = d.find("tag"); it != d.end()) {
    FieldReader::Scope at(reader_, "tag");
    std::string tag;
    FieldCodec<std::string>::Read(*it, tag, reader_, {});
    // A value of the wrong type stops here, so it isn't also called an unknown tag.
    if (it->is_string()) {
      if (context_.knownTag(tag)) {
        o.tag = tag;
      } else {
        reader_.Error("unknown tag '" + tag + "'");
      }
    }
  }
  if (auto it = d.find("layer"); it != d.end()) {
    FieldReader::Scope at(reader_, "layer");
    if (!it->is_string()) {
      reader_.Error("expected a layer name, got " + FieldReader::Describe(*it));
    } else if (int layer = context_.layer(it->get<std::string>()); layer < 0) {
      reader_.Error("unknown layer '" + it->get<std::string>() + "'");
    } else {
      o.SetLayer(layer);
    }
  }
  if (auto it = d.find("position"); it != d.end()) {
    FieldReader::Scope at(reader_, "position");
    glm::vec3 p = o.transform.LocalPosition();
    FieldCodec<glm::vec3>::Read(*it, p, reader_, {});
    o.transform.SetLocalPosition(p);
  }
  if (auto it = d.find("rotation"); it != d.end()) {
    FieldReader::Scope at(reader_, "rotation");
    glm::quat q = o.transform.LocalRotation();
    FieldCodec<glm::quat>::Read(*it, q, reader_, {});
    o.transform.SetLocalRotation(q);
  }
  if (auto it = d.find("scale"); it != d.end()) {
    FieldReader::Scope at(reader_, "scale");
    // Both "scale": 2 and "scale": [1, 2, 1] are accepted; the single number goes to the float
    // overload.
    if (it->is_number()) {
      float s = 1.0f;
      FieldCodec<float>::Read(*it, s, reader_, {});
      o.transform.SetLocalScale(s);
    } else {
      glm::vec3 s = o.transform.LocalScale();
      FieldCodec<glm::vec3>::Read(*it, s, reader_, {});
      o.transform.SetLocalScale(s);
    }
  }
}

// Adds the components in list order. A faulty entry is skipped and the rest still go in. Entries
// come on top of those a template has added; nothing here looks for an existing one to change.
void ObjectAssembler::AddComponents(GameObject& o, const nlohmann::json& list) {
  if (!list.is_array()) {
    reader_.Error("expected an array of components, got " + FieldReader::Describe(list));
    return;
  }
  static const nlohmann::json kNoFields = nlohmann::json::object();
  for (size_t i = 0; i < list.size(); ++i) {
    FieldReader::Scope element(reader_, i);
    const nlohmann::json& c = list[i];
    if (!c.is_object()) {
      reader_.Error("expected a component {\"type\": ..., \"fields\": {...}}, got " +
                    FieldReader::Describe(c));
      continue;
    }
    CheckKeys(c, kComponentKeys, reader_);
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      reader_.Error("a component needs a \"type\" naming its component type");
      continue;
    }
    const ComponentRegistry::Type* t = context_.registry.Find(type->get<std::string>());
    if (!t) {
      reader_.ErrorAt("type", "unknown component type '" + type->get<std::string>() + "'");
      continue;
    }
    // fieldsAt is kept apart from component because the field readers cast the void* straight back
    // to the concrete type, whose address may differ from that of its Component base.
    auto [component, fieldsAt] = t->create(o);
    if (auto fields = c.find("fields"); fields != c.end()) {
      FieldReader::Scope at(reader_, "fields");
      t->fields->Read(fieldsAt, *fields, reader_);
    } else {
      t->fields->Read(fieldsAt, kNoFields, reader_);  // still reports required fields
    }
    // Comes after the fields, so they are in place when SetEnabled runs.
    if (auto enabled = c.find("enabled"); enabled != c.end()) {
      FieldReader::Scope at(reader_, "enabled");
      bool e = true;
      FieldCodec<bool>::Read(*enabled, e, reader_, {});
      component->SetEnabled(e);
    }
  }
}

// Files the whole tree under the names it has at this moment; a later rename doesn't move an
// entry.
void ObjectAssembler::AddToIndex(GameObject& root, ObjectIndex& index) {
  index.emplace(root.name, Ref<GameObject>(root));
  for (Transform* child : root.transform.Children()) AddToIndex(child->gameObject, index);
}

// Looks for the first part of each name in the enclosing trees, innermost first, then in the
// index, then in the scene. The first place with a match decides, and a reference that fails is
// reported without holding up the others.
void ObjectAssembler::Resolve(std::vector<FieldReader::PendingRef> pending, FieldReader& reader,
                              const ObjectIndex& index, const Scene& scene) {
  for (FieldReader::PendingRef& p : pending) {
    // Only the first slash splits: "Door/Frame/Handle" gives head "Door" and rest "Frame/Handle",
    // while a name without a slash is all head.
    const size_t slash = p.name.find('/');
    const std::string head = p.name.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : p.name.substr(slash + 1);
    GameObject* found = nullptr;
    std::string why;

    for (const Ref<GameObject>& root : p.roots) {
      if (!root) continue;
      std::vector<GameObject*> matches;
      CollectNamed(*root, head, matches);
      if (matches.size() == 1) found = matches[0];
      if (matches.size() > 1) {
        why = std::to_string(matches.size()) + " objects in '" + root->name + "' are named '" + head + "'";
      }
      // An ambiguous name ends the search as well. Two "Lamp" objects in the inner tree are a
      // fault, even if an outer tree could offer a single one.
      if (found || !why.empty()) break;
    }
    if (!found && why.empty()) {
      std::vector<GameObject*> matches;
      auto [first, last] = index.equal_range(head);
      for (auto it = first; it != last; ++it) {
        // Index entries may have outlived their objects; those must neither be bound nor make a
        // name look ambiguous.
        if (GameObject* o = it->second.Get(); o && !o->IsDestroyed()) matches.push_back(o);
      }
      if (matches.size() == 1) found = matches[0];
      if (matches.size() > 1) why = std::to_string(matches.size()) + " objects are named '" + head + "'";
    }
    if (!found && why.empty()) found = scene.Find(head);
    if (!found && why.empty()) why = "no object is named '" + head + "'";
    if (found && !rest.empty()) {
      Transform* t = found->transform.Find(rest);
      if (t) {
        found = &t->gameObject;
      } else {
        why = "object '" + head + "' has no child '" + rest + "'";
        found = nullptr;
      }
    }
    // why is still empty whenever found is set, so bind's answer can replace it: "" when bound, or
    // a reason such as a missing component.
    if (found) why = p.bind(*found);
    // Uses the file and pointer saved with the reference, since the reader has long left that
    // place.
    if (!why.empty()) reader.ErrorAt(p.file, p.pointer, "cannot resolve reference '" + p.name + "': " + why);
  }
}

}  // namespace tw::platform
