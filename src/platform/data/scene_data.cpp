/*
 * Turns JSON text into scene contents: it parses documents strictly, gathers their layers, tags,
 * tables and templates, builds their objects and answers later requests for template copies and
 * table values. A load runs on a staged copy of the current data, with one FieldReader collecting
 * faults from every stage after parsing. Headers come first, then objects, then a trial build of
 * new templates, then the binding of references. Only when the reader holds no errors is the
 * staged copy moved into the members and the new objects activated.
 */
#include "platform/data/scene_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tw::platform {
namespace {

// Deeper JSON is refused while it is read: everything after the parser walks values by recursion.
constexpr size_t kMaxJsonDepth = 200;

// Thrown from inside the parser to stop it at the first value nested too deep.
struct TooDeep {
  // JSON pointer of the array or object that was refused, not of the one around it.
  std::string pointer;
};

// LoadDocuments reports any other top-level key. A new section needs its name here as well as code
// that reads it, or documents using it are refused.
constexpr std::array<std::string_view, 5> kDocumentKeys = {"layers", "tags", "tables", "templates",
                                                           "objects"};

// Catches duplicated keys, which the parser would otherwise settle by dropping one value.
class DuplicateKeyCheck {
 public:
  // Follows the parser with a stack holding one frame per open array or object. For
  // {"a":[5,{"b":1,"b":2}]} the frames' tokens at the second "b" are "a", "1" and "b", so the
  // duplicate is recorded as /a/1/b.
  bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // Must come before the push: it moves the enclosing array on to this element, and after
        // the push the last frame would be the new container itself.
        Advance();
        // With 200 frames open, the 201st container is refused before the parser goes into it.
        if (frames_.size() >= kMaxJsonDepth) throw TooDeep{Pointer()};
        frames_.push_back(Frame{event == E::array_start, 0, {}, {}});
        break;
      case E::key: {
        Frame& f = frames_.back();
        std::string key = parsed.get<std::string>();
        f.token = FieldReader::Escape(key);
        // The set holds the raw key and the token the escaped one. Parsing goes on after a
        // duplicate, so that ParseText can list them all.
        if (!f.keys.insert(key).second) duplicates.push_back(Pointer());
        break;
      }
      case E::value:
        Advance();
        break;
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        break;
    }
    // Returning false would make the parser discard the value just read.
    return true;
  }

  std::vector<std::string> duplicates;

 private:
  // One open container: token is the path step to the child being read, next the index the
  // following array element will get, and keys the names already seen in an object.
  struct Frame {
    bool array;
    size_t next;
    std::string token;
    std::set<std::string> keys;
  };
  void Advance() {
    if (!frames_.empty() && frames_.back().array)
      frames_.back().token = std::to_string(frames_.back().next++);
  }
  std::string Pointer() const {
    std::string p;
    for (const Frame& f : frames_) p += "/" + f.token;
    return p;
  }
  std::vector<Frame> frames_;
};

}  // namespace

// What one load adds, kept apart until the whole load is accepted.
struct SceneData::Staged {
  // Indexed by layer number. An empty string marks a number without a name, which is why the name
  // lookups skip empty slots.
  std::array<std::string, 32> layers;
  std::set<std::string, std::less<>> tags;
  std::map<std::string, TemplateEntry, std::less<>> templates;
  std::map<std::string, TableEntry, std::less<>> tables;
};

// "Untagged" goes into tags_, and each load starts from a copy of that set, so documents need not
// declare it. The scene and registry are held by reference and must outlive this object.
SceneData::SceneData(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {
  tags_.insert("Untagged");
}

namespace {

// "line L, column C" of the byte at offset.
std::string Place(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

nlohmann::json SceneData::ParseText(const std::string& text, const std::string& origin) {
  // The parser reads a NUL as the end of its input, and would say only that.
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    throw SceneDataError({{origin, "", "not JSON text: a NUL byte at " + Place(text, nul)}});
  DuplicateKeyCheck check;
  nlohmann::json doc;
  try {
    // The parser takes its callback by value; std::ref keeps it working on this check, whose
    // duplicates are read below. A plain copy would leave that list empty.
    doc = nlohmann::json::parse(text, std::ref(check));
  } catch (const TooDeep& e) {
    throw SceneDataError(
        {{origin, e.pointer, "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects"}});
  } catch (const nlohmann::json::parse_error& e) {
    // Line and column of the byte where parsing stopped.
    std::string what = e.what();
    if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
    throw SceneDataError(
        {{origin, "", "malformed JSON at " + Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what}});
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double: the parser says so without a position.
    std::string what = e.what();
    // Drops the library's bracketed prefix, so "[json.exception.out_of_range.406] number overflow
    // ..." keeps only the part from "number" on.
    if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    throw SceneDataError({{origin, "", "malformed JSON: " + what}});
  }
  if (!check.duplicates.empty()) {
    std::vector<DataError> errors;
    for (const std::string& p : check.duplicates) errors.push_back({origin, p, "key given twice"});
    throw SceneDataError(std::move(errors));
  }
  return doc;
}

nlohmann::json SceneData::ParseFile(const std::string& path) {
  // Not blocking: a FIFO would otherwise wait for a writer for ever; only a regular file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw SceneDataError({{path, "", std::string("cannot open the file: ") + std::strerror(errno)}});
  // The check is made on the open descriptor rather than on the path, so it describes the very
  // file that is read below.
  struct stat st;
  std::string why;
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    why = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  }
  std::string text;
  char buf[65536];
  // Runs until read returns 0 at the end of the file, or until why is set. A read interrupted by a
  // signal is tried again.
  for (ssize_t n; why.empty() && (n = read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
    } else {
      text.append(buf, static_cast<size_t>(n));
    }
  }
  // Errors are held in why until here, so the descriptor is closed before the throw, and errno was
  // turned into text before close could change it.
  close(fd);
  if (!why.empty()) throw SceneDataError({{path, "", "cannot read the file: " + why}});
  return ParseText(text, path);
}

void SceneData::LoadFile(const std::string& path) { LoadFiles({path}); }

void SceneData::LoadFiles(const std::vector<std::string>& paths) {
  std::vector<nlohmann::json> docs;
  docs.reserve(paths.size());
  // ParseFile throws at the first file it refuses, before any document has touched the scene.
  // Pointers into docs are taken only once the vector has stopped growing.
  for (const std::string& p : paths) docs.push_back(ParseFile(p));
  std::vector<std::pair<std::string, const nlohmann::json*>> named;
  for (size_t i = 0; i < paths.size(); ++i) named.emplace_back(paths[i], &docs[i]);
  LoadDocuments(named);
}

void SceneData::Load(const nlohmann::json& document, const std::string& origin) {
  LoadDocuments({{origin, &document}});
}

// With staged set, names are looked up in the load in progress; with nullptr, in the accepted
// data. The lambdas keep the bare pointer, so the Staged must outlive the assembler that gets this
// context. The scene given here is where objects are built, and may differ from scene_.
ObjectAssembler::Context SceneData::MakeContext(Scene& scene, const Staged* staged) const {
  return ObjectAssembler::Context{scene, registry_,
                                  [this, staged](std::string_view name) {
                                    if (!staged) return scene_.NameToLayer(name);
                                    for (size_t i = 0; i < staged->layers.size(); ++i) {
                                      if (!staged->layers[i].empty() && staged->layers[i] == name)
                                        return static_cast<int>(i);
                                    }
                                    return -1;
                                  },
                                  [this, staged](std::string_view tag) {
                                    return staged ? staged->tags.count(tag) > 0 : tags_.count(tag) > 0;
                                  },
                                  [this, staged](std::string_view name) -> const TemplateEntry* {
                                    const auto& templates = staged ? staged->templates : templates_;
                                    auto it = templates.find(name);
                                    return it == templates.end() ? nullptr : &it->second;
                                  }};
}

// Runs once per document and adds to the same Staged, which already holds what earlier loads
// defined. A table or template name may therefore be defined only once across documents and loads:
// loading a file with either a second time is refused.
void SceneData::ReadHeader(const nlohmann::json& doc, Staged& staged, FieldReader& reader) const {
  // Stands in for a section of the wrong type, so after the error is reported the loop simply has
  // nothing to visit.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  if (auto layers = doc.find("layers"); layers != doc.end()) {
    FieldReader::Scope at(reader, "layers");
    if (!layers->is_object()) reader.Error("expected an object of layer names and numbers");
    for (const auto& [name, value] : (layers->is_object() ? *layers : kEmpty).items()) {
      FieldReader::Scope entry(reader, name);
      int index = -1;
      FieldLimits range;
      range.min = 0;
      range.max = 31;
      FieldCodec<int>::Read(value, index, reader, range);
      // Still -1 when no usable layer number was read.
      if (index < 0) continue;
      std::string& slot = staged.layers[static_cast<size_t>(index)];
      // Number and name must match one to one. After "Water": 4, another "Water": 4 passes,
      // "Lake": 4 is refused here, and "Water": 5 is refused by the scan below.
      if (!slot.empty() && slot != name) {
        reader.Error("layer " + std::to_string(index) + " is already named '" + slot + "'");
        continue;
      }
      bool taken = false;
      for (size_t i = 0; i < staged.layers.size(); ++i) {
        if (static_cast<int>(i) != index && staged.layers[i] == name) {
          reader.Error("layer '" + name + "' is already layer " + std::to_string(i));
          taken = true;
        }
      }
      if (!taken) slot = name;
    }
  }
  if (auto tags = doc.find("tags"); tags != doc.end()) {
    FieldReader::Scope at(reader, "tags");
    std::vector<std::string> list;
    FieldCodec<std::vector<std::string>>::Read(*tags, list, reader, {});
    for (std::string& t : list) staged.tags.insert(std::move(t));
  }
  if (auto tables = doc.find("tables"); tables != doc.end()) {
    FieldReader::Scope at(reader, "tables");
    if (!tables->is_object()) reader.Error("expected an object of named tables");
    for (const auto& [name, value] : (tables->is_object() ? *tables : kEmpty).items()) {
      FieldReader::Scope entry(reader, name);
      if (auto old = staged.tables.find(name); old != staged.tables.end()) {
        reader.Error("table '" + name + "' is already defined in " + old->second.file);
        continue;
      }
      // File and pointer are kept with the value so that a fault found later, when ReadTable reads
      // it into a record, is reported where the table was written.
      staged.tables.emplace(name, TableEntry{value, reader.File(), reader.Pointer()});
    }
  }
  if (auto templates = doc.find("templates"); templates != doc.end()) {
    FieldReader::Scope at(reader, "templates");
    if (!templates->is_object()) reader.Error("expected an object of named templates");
    for (const auto& [name, value] : (templates->is_object() ? *templates : kEmpty).items()) {
      FieldReader::Scope entry(reader, name);
      if (auto old = staged.templates.find(name); old != staged.templates.end()) {
        reader.Error("template '" + name + "' is already defined in " + old->second.file);
        continue;
      }
      staged.templates.emplace(name, TemplateEntry{value, reader.File(), reader.Pointer()});
    }
  }
}

void SceneData::LoadDocuments(const std::vector<std::pair<std::string, const nlohmann::json*>>& documents) {
  // Starts from the accepted data, so new documents can use earlier names and the commit below can
  // replace the members whole.
  Staged staged{{}, tags_, templates_, tables_};
  for (int i = 0; i < 32; ++i) staged.layers[static_cast<size_t>(i)] = scene_.LayerName(i);
  FieldReader reader("", &registry_);
  reader.layerLookup = [&staged](std::string_view name) {
    for (size_t i = 0; i < staged.layers.size(); ++i) {
      if (!staged.layers[i].empty() && staged.layers[i] == name) return static_cast<int>(i);
    }
    return -1;
  };

  // The headers of all documents are read before any object is built, so an object in the first
  // file may use a template or layer from the last.
  for (const auto& [file, doc] : documents) {
    FieldReader::Relocate at(reader, file, "");
    if (!doc->is_object()) {
      reader.Error("expected an object with layers, tags, tables, templates and objects");
      continue;
    }
    for (const auto& [key, value] : doc->items()) {
      if (std::find(kDocumentKeys.begin(), kDocumentKeys.end(), key) == kDocumentKeys.end()) {
        reader.ErrorAt(key, "unknown key '" + key + "'");
      }
    }
    ReadHeader(*doc, staged, reader);
  }

  // The objects, in file order.
  ObjectAssembler assembler(MakeContext(scene_, &staged), reader);
  std::vector<std::pair<GameObject*, bool>> roots;
  // A copy, so that a refused load leaves index_ without pointers to objects that were destroyed.
  ObjectIndex index = index_;
  for (const auto& [file, doc] : documents) {
    if (!doc->is_object()) continue;
    auto objects = doc->find("objects");
    if (objects == doc->end()) continue;
    FieldReader::Relocate at(reader, file, "/objects");
    if (!objects->is_array()) {
      reader.Error("expected an array of object descriptions, got " + FieldReader::Describe(*objects));
      continue;
    }
    for (size_t i = 0; i < objects->size(); ++i) {
      FieldReader::Scope element(reader, i);
      bool active = true;
      if (GameObject* o = assembler.Build((*objects)[i], nullptr, active)) {
        roots.emplace_back(o, active);
        ObjectAssembler::AddToIndex(*o, index);
      }
    }
  }

  // Every template is built once, asleep in a scene of its own, so a fault in one that is only
  // copied late in play is still refused now.
  // (Not after the objects hit a limit: the templates would only hit it again, one by one.)
  Scene scratch;
  // Shares the reader with the object assembler, so template faults join the same list. Pending
  // references into the scratch objects are bound below, so scratch must live past Resolve.
  ObjectAssembler checker(MakeContext(scratch, &staged), reader);
  for (const auto& [name, entry] : staged.templates) {
    if (assembler.GaveUp() || checker.GaveUp()) break;
    if (templates_.count(name)) continue;  // accepted by an earlier load
    bool unused = true;
    checker.BuildTemplate(name, nullptr, unused);
  }

  // Waits until every root is indexed, which lets a reference point to an object later in the
  // array or in another file.
  ObjectAssembler::Resolve(reader.TakePendingRefs(), reader, index, scene_);
  if (reader.HasErrors()) {
    for (auto& [o, active] : roots) scene_.Destroy(*o);
    throw SceneDataError(std::move(reader.Errors()));
  }

  // Nothing from here on reports a fault. The members are replaced before the roots are activated,
  // so a component that wakes and asks for a table or template finds the new data.
  for (int i = 0; i < 32; ++i) scene_.SetLayerName(i, staged.layers[static_cast<size_t>(i)]);
  tags_ = std::move(staged.tags);
  templates_ = std::move(staged.templates);
  tables_ = std::move(staged.tables);
  index_ = std::move(index);
  for (auto& [o, active] : roots) o->SetActive(active);
}

// The single-object form of a load: it checks against the accepted data and stages nothing. The
// tree joins index_ only after its references are bound without error, and is activated last.
GameObject& SceneData::Assemble(const nlohmann::json& description, Transform* parent,
                                const std::string& origin) {
  FieldReader reader(origin, &registry_);
  reader.layerLookup = [this](std::string_view n) { return scene_.NameToLayer(n); };
  ObjectAssembler assembler(MakeContext(scene_, nullptr), reader);
  bool active = true;
  GameObject* o = assembler.Build(description, parent, active);
  ObjectAssembler::Resolve(reader.TakePendingRefs(), reader, index_, scene_);
  if (reader.HasErrors() || !o) {
    if (o) scene_.Destroy(*o);
    throw SceneDataError(std::move(reader.Errors()));
  }
  ObjectAssembler::AddToIndex(*o, index_);
  o->SetActive(active);
  return *o;
}

GameObject* SceneData::Instantiate(std::string_view templateName, Transform* parent) {
  return InstantiateTemplate(templateName, parent, nullptr, nullptr);
}

GameObject* SceneData::Instantiate(std::string_view templateName, Transform* parent,
                                   const glm::vec3& position, const glm::quat& rotation) {
  return InstantiateTemplate(templateName, parent, &position, &rotation);
}

GameObject* SceneData::InstantiateInactive(std::string_view templateName, Transform* parent) {
  return InstantiateTemplate(templateName, parent, nullptr, nullptr, false);
}

// Shared by the public Instantiate forms. The copy is not added to index_, so references from
// other trees do not find it there.
GameObject* SceneData::InstantiateTemplate(std::string_view name, Transform* parent,
                                           const glm::vec3* position, const glm::quat* rotation,
                                           bool activate) {
  FieldReader reader("", &registry_);
  reader.layerLookup = [this](std::string_view n) { return scene_.NameToLayer(n); };
  ObjectAssembler assembler(MakeContext(scene_, nullptr), reader);
  bool active = true;
  GameObject* o = assembler.BuildTemplate(name, parent, active);
  if (!o) return nullptr;
  // Placed while still inactive, so components wake with the root already at its given position
  // and rotation.
  if (position) o->transform.SetPosition(*position);
  if (rotation) o->transform.SetRotation(*rotation);
  // The template was checked when it loaded; a reference whose object has gone since stays
  // none, as the game expects of a missing object.
  ObjectAssembler::Resolve(reader.TakePendingRefs(), reader, index_, scene_);
  // Both must be true: a template written as inactive stays so under Instantiate, and
  // InstantiateInactive overrides one written as active.
  o->SetActive(active && activate);
  return o;
}

// The reference points into tables_, which a successful load replaces, so it should not be kept
// across loads.
const nlohmann::json& SceneData::Table(std::string_view name) const {
  static const nlohmann::json kNone;
  auto it = tables_.find(name);
  return it == tables_.end() ? kNone : it->second.value;
}

// With "tuning" holding { "bite": 12.5 }, the keys "bite" and "/bite" find the same value; only
// the pointer form reaches nested values. A member whose own name begins with '/' needs the
// pointer form too, with that slash written as "~1".
const nlohmann::json* SceneData::Lookup(std::string_view table, std::string_view key) const {
  const nlohmann::json& t = Table(table);
  if (!key.empty() && key[0] == '/') {
    try {
      nlohmann::json::json_pointer p{std::string(key)};
      return t.contains(p) ? &t.at(p) : nullptr;
    } catch (const nlohmann::json::exception&) {
      // A malformed pointer counts as an absent key, so the getters return their fallback.
      return nullptr;
    }
  }
  if (!t.is_object()) return nullptr;
  auto it = t.find(key);
  return it == t.end() ? nullptr : &*it;
}

// Integers are accepted too: 12 gives 12.0. The quiet reader takes the error for a value out of
// range and is dropped with it, so the caller sees only the fallback.
float SceneData::GetFloat(std::string_view table, std::string_view key, float fallback) const {
  const nlohmann::json* v = Lookup(table, key);
  if (!v || !v->is_number()) return fallback;
  float out = fallback;
  FieldReader quiet("");
  FieldCodec<float>::Read(*v, out, quiet, {});  // beyond float range keeps the fallback
  return out;
}

// Stricter than GetFloat: a value written as 2.0 is stored as floating point and gives the
// fallback, not 2.
int SceneData::GetInt(std::string_view table, std::string_view key, int fallback) const {
  const nlohmann::json* v = Lookup(table, key);
  if (!v || !v->is_number_integer()) return fallback;
  int out = fallback;
  FieldReader quiet("");
  FieldCodec<int>::Read(*v, out, quiet, {});  // out of int range keeps the fallback
  return out;
}

// Only true and false count; 0 and 1 are numbers in JSON and give the fallback.
bool SceneData::GetBool(std::string_view table, std::string_view key, bool fallback) const {
  const nlohmann::json* v = Lookup(table, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string SceneData::GetString(std::string_view table, std::string_view key, std::string fallback) const {
  const nlohmann::json* v = Lookup(table, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

}  // namespace tw::platform
