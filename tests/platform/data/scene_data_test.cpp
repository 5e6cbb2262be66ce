/*
 * Checks how JSON descriptions turn into live objects, templates and tables, and how faulty ones
 * are refused. Tests either hand one object description to Assemble or a whole document to Load,
 * then read the resulting objects back through the scene and their components. Templates take a
 * second step: Load stores them and Instantiate or InstantiateInactive makes copies later.
 * Refusals arrive as a SceneDataError whose entries pair a JSON pointer with a message, and many
 * tests compare both. Component types, layers and tags must be known before a description that
 * uses them is read, which the shared fixture takes care of.
 */
#include "platform/data/scene_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/data/loadable_types.h"

namespace tw::platform {
namespace {

using testing::Body;
using testing::Boss;
using testing::Critter;
using ::testing::HasSubstr;
using testing::Temper;

// The plain parser throws on malformed text and keeps just one value for a repeated key, so those
// two faults are tested through SceneData::ParseText instead.
nlohmann::json J(const char* text) { return nlohmann::json::parse(text); }

class SceneDataTest : public ::testing::Test {
 protected:
  // The names set up here are all that a description may use unless a test adds more. The refusal
  // cases depend on the gaps: Lava and Sky must stay unnamed as layers, and Rigidbody and Nope
  // must stay unregistered.
  SceneDataTest() {
    registry.Register<Body>("Body");
    registry.Register<Critter>("Critter");
    registry.Register<Boss>("Boss");
    scene.SetLayerName(4, "Water");
    scene.SetLayerName(8, "Player");
    data.DeclareTag("Player");
  }

  // The error a refused description raises (fails the test if it is accepted).
  SceneDataError Refusal(const nlohmann::json& description) {
    try {
      data.Assemble(description);
    } catch (const SceneDataError& e) {
      return e;
    }
    // FAIL cannot be used in a function that returns a value, so the failure is recorded and an
    // error with an empty list goes back. Callers should therefore check the number of errors
    // before they index into it.
    ADD_FAILURE() << "accepted: " << description.dump();
    return SceneDataError({});
  }

  ComponentRegistry registry;
  Scene scene;
  // Declared last because members are built in order of declaration, and this one is built from
  // the scene and the registry.
  SceneData data{scene, registry};
};

TEST_F(SceneDataTest, ReadsEveryFieldKind) {
  // The object refers to itself by its own name, both as an object and as its Body, so names
  // within the description being assembled must resolve too. The single number given for scale
  // stands for all three axes.
  GameObject& o = data.Assemble(J(R"({
    "name": "Shark", "tag": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "scale": 2,
    "components": [
      {"type": "Body", "fields": {"mass": 3.5, "useGravity": false}},
      {"type": "Critter", "fields": {
        "level": 7, "speed": 0.5, "title": "Big one", "stick": [1, -1], "home": [4, 5, 6],
        "facing": [0, 0, 90], "tint": "#ff8000", "temper": "Evasive", "drops": [1, 2, 3],
        "flags": [true, false], "range": [0.5, 1.5],
        "stages": [{"level": 5, "clip": "swim"}, {"size": 2.5}],
        "rayLayers": ["Water", "Player"], "target": "Shark", "body": "Shark", "friends": ["Shark", null]}}]})"));

  EXPECT_EQ(o.name, "Shark");
  EXPECT_EQ(o.tag, "Player");
  EXPECT_EQ(o.Layer(), 8);
  EXPECT_EQ(o.transform.Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(o.transform.LocalScale(), glm::vec3(2));
  // For unit quaternions a dot product of 1 means the same rotation. The opposite-signed
  // quaternion would turn things the same way but give -1, and would fail here.
  EXPECT_NEAR(glm::dot(o.transform.Rotation(), math::Euler(0, 90, 0)), 1.0f, 1e-6f);

  auto* body = o.GetComponent<Body>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass, 3.5f);
  EXPECT_FALSE(body->useGravity);

  auto* c = o.GetComponent<Critter>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->level, 7);
  EXPECT_EQ(c->speed, 0.5f);
  EXPECT_EQ(c->title, "Big one");
  EXPECT_EQ(c->stick, glm::vec2(1, -1));
  EXPECT_EQ(c->home, glm::vec3(4, 5, 6));
  EXPECT_NEAR(glm::dot(c->facing, math::Euler(0, 0, 90)), 1.0f, 1e-6f);
  // The hex pairs are divided by 255: ff gives 1, 80 is 128 and gives about 0.502, and 00 gives 0.
  // Alpha is absent from the text and becomes 1.
  EXPECT_EQ(c->tint, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(c->temper, Temper::Evasive);
  EXPECT_EQ(c->drops, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(c->flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(c->range[1], 1.5f);
  ASSERT_EQ(c->stages.size(), 2u);
  EXPECT_EQ(c->stages[0].level, 5);
  EXPECT_EQ(c->stages[0].clip, "swim");
  EXPECT_EQ(c->stages[0].size, 1.0f);  // absent fields keep their defaults
  EXPECT_EQ(c->stages[1].size, 2.5f);
  // Layer names are turned into a bit mask: Water is layer 4 and Player is layer 8, so the value
  // is 16 + 256 = 272.
  EXPECT_EQ(c->rayLayers, (1 << 4) | (1 << 8));
  EXPECT_EQ(c->target.Get(), &o);
  EXPECT_EQ(c->body.Get(), body);
  ASSERT_EQ(c->friends.size(), 2u);
  EXPECT_EQ(c->friends[0].Get(), &o);
  // A null in a list of references keeps its place as an unset reference; it is neither dropped
  // nor refused.
  EXPECT_FALSE(c->friends[1]);
}

TEST_F(SceneDataTest, AcceptsColourArraysAndKeepsDefaultsOfAbsentFields) {
  GameObject& o = data.Assemble(J(R"({"components": [{"type": "Critter", "fields": {"tint": [0.5, 0.25, 1]}},
                                                     {"type": "Critter"}]})"));
  // One object may carry several components of the same type. They come back in the order of the
  // description, so index 0 is the one with the tint and index 1 the one without any fields.
  std::vector<Critter*> critters;
  o.GetComponents(critters);
  ASSERT_EQ(critters.size(), 2u);
  EXPECT_EQ(critters[0]->tint, Color(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(critters[1]->speed, 2.0f);
  EXPECT_EQ(critters[1]->title, "none");
}

TEST_F(SceneDataTest, BaseClassFieldsComeWithTheDerivedType) {
  // Both keys stand side by side in one fields object; the description does not say which class
  // declares which.
  GameObject& o =
      data.Assemble(J(R"({"components": [{"type": "Boss", "fields": {"level": 50, "rage": 2}}]})"));
  auto* boss = o.GetComponent<Boss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->level, 50);
  EXPECT_EQ(boss->rage, 2.0f);
}

// A component that owns records through pointers and lists them itself, each under its name.
struct Shelf {
  static void Describe(FieldList<Shelf>& f) { f.Add("count", &Shelf::count).Min(0); }
  int count = 0;
};
class Shelves : public Component {
 public:
  static void Describe(FieldList<Shelves>& f) {
    f.Add("label", &Shelves::label);
    // The parts depend on the object at hand, so this runs on an instance and not once for the
    // type. Each part gives the key to expect, the address to write to and the fields to read
    // there.
    f.AddParts([](Shelves& s) {
      std::vector<FieldSet::Part> parts;
      // Only a borrowed address is handed out; the Shelf stays owned by its unique_ptr, so its
      // address holds even if the vector moves its elements.
      for (const auto& [name, shelf] : s.shelves) parts.push_back({name, shelf.get(), &FieldsOf<Shelf>()});
      return parts;
    });
  }
  std::string_view TypeName() const override { return "Shelves"; }
  std::string label;
  std::vector<std::pair<std::string, std::unique_ptr<Shelf>>> shelves;
  // The shelves must exist before the fields are read, because the keys "top" and "bottom" are
  // accepted only when the part list contains them.
  Shelves() {
    shelves.emplace_back("top", std::make_unique<Shelf>());
    shelves.emplace_back("bottom", std::make_unique<Shelf>());
  }
};

TEST_F(SceneDataTest, PartsAnObjectListsAreReadInPlaceAndOtherKeysAreStillFaults) {
  // Registered here and not in the fixture, so the type is known to this test alone. It has to
  // come before Assemble.
  registry.Register<Shelves>("Shelves");
  GameObject& o = data.Assemble(J(
      R"({"components": [{"type": "Shelves", "fields": {"label": "a", "bottom": {"count": 3}, "top": {}}}]})"));
  auto* s = o.GetComponent<Shelves>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->label, "a");
  // The description gives "top" an empty record, which is valid and leaves the count at its
  // default.
  EXPECT_EQ(s->shelves[0].second->count, 0);
  EXPECT_EQ(s->shelves[1].second->count, 3);

  SceneDataError e = Refusal(
      J(R"({"components": [{"type": "Shelves", "fields": {"bottom": {"count": -1}, "botom": {}}}]})"));
  ASSERT_EQ(e.Errors().size(), 2u);
  // The bad value comes before the unknown key, although nlohmann's default object sorts "botom"
  // ahead of "bottom". The order of errors thus follows the declared fields first, then the
  // leftover keys.
  EXPECT_EQ(e.Errors()[0].pointer, "/components/0/fields/bottom/count");
  EXPECT_EQ(e.Errors()[1].pointer, "/components/0/fields/botom");
  EXPECT_THAT(e.Errors()[1].message, HasSubstr("did you mean 'bottom'?"));
}

// The message is matched as a part of the real one, while the pointer must match exactly. The
// first member becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct BadCase {
  const char* what;
  const char* description;
  const char* pointer;
  const char* message;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class SceneDataRefusal : public SceneDataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneDataRefusal, NamesThePlaceAndTheFault) {
  const BadCase& c = GetParam();
  SceneDataError e = Refusal(J(c.description));
  // Stops here if the description was accepted, since Refusal then returns an empty list and index
  // 0 would be out of range.
  ASSERT_FALSE(e.Errors().empty());
  EXPECT_EQ(e.Errors()[0].pointer, c.pointer);
  EXPECT_THAT(e.Errors()[0].message, HasSubstr(c.message));
  // Assemble is given no file name, so "<code>" stands in its place at the front of the message.
  EXPECT_THAT(e.what(), HasSubstr(std::string("<code>: ") + c.pointer + ": "));
}

// Pointers go as deep as the fault allows. For drops [1, -2] the path ends in /1, the zero-based
// index of the bad element, whereas a missing required field has no place of its own and is
// reported at its component. The ambiguous case leaves its root unnamed, which is why the message
// speaks of 'GameObject'.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneDataRefusal,
    ::testing::Values(
        BadCase{"StringForInt", R"({"components": [{"type": "Critter", "fields": {"level": "high"}}]})",
                "/components/0/fields/level", "expected an integer, got the string \"high\""},
        BadCase{"FractionForInt", R"({"components": [{"type": "Critter", "fields": {"level": 2.5}}]})",
                "/components/0/fields/level", "expected an integer"},
        BadCase{"BelowMin", R"({"components": [{"type": "Body", "fields": {"mass": -1}}]})",
                "/components/0/fields/mass", "must be at least 0, got -1"},
        BadCase{"AboveMax", R"({"components": [{"type": "Critter", "fields": {"level": 101}}]})",
                "/components/0/fields/level", "must be at most 100"},
        BadCase{"ElementBelowMin", R"({"components": [{"type": "Critter", "fields": {"drops": [1, -2]}}]})",
                "/components/0/fields/drops/1", "must be at least 0"},
        BadCase{"RecordField",
                R"({"components": [{"type": "Critter", "fields": {"stages": [{}, {"level": true}]}}]})",
                "/components/0/fields/stages/1/level", "expected an integer, got true"},
        BadCase{"UnknownField", R"({"components": [{"type": "Body", "fields": {"mas": 2}}]})",
                "/components/0/fields/mas", "unknown field 'mas' (did you mean 'mass'?)"},
        BadCase{"UnknownType", R"({"children": [{"components": [{"type": "Rigidbody"}]}]})",
                "/children/0/components/0/type", "unknown component type 'Rigidbody'"},
        BadCase{"UnknownEnum", R"({"components": [{"type": "Critter", "fields": {"temper": "Angry"}}]})",
                "/components/0/fields/temper", "expected one of Aggressive, Neutral, Evasive"},
        BadCase{"ShortVector", R"({"position": [1, 2]})", "/position", "expected an array of 3 numbers"},
        BadCase{"BadHexColour", R"({"components": [{"type": "Critter", "fields": {"tint": "#12345g"}}]})",
                "/components/0/fields/tint", "expected a colour"},
        BadCase{"UnknownLayer", R"({"layer": "Lava"})", "/layer", "unknown layer 'Lava'"},
        BadCase{"UnknownMaskLayer",
                R"({"components": [{"type": "Critter", "fields": {"rayLayers": ["Water", "Sky"]}}]})",
                "/components/0/fields/rayLayers/1", "expected the name of a layer"},
        BadCase{"UnknownTag", R"({"tag": "Plyer"})", "/tag", "unknown tag 'Plyer'"},
        BadCase{"UnknownObjectKey", R"({"nmae": "x"})", "/nmae", "unknown key 'nmae'"},
        BadCase{"MissingRequired", R"({"components": [{"type": "Boss"}]})", "/components/0",
                "missing required field 'rage'"},
        BadCase{"MissingReference", R"({"components": [{"type": "Critter", "fields": {"target": "Ghost"}}]})",
                "/components/0/fields/target",
                "cannot resolve reference 'Ghost': no object is named 'Ghost'"},
        BadCase{"ReferenceWithoutComponent",
                R"({"name": "a", "components": [{"type": "Critter", "fields": {"body": "a"}}]})",
                "/components/0/fields/body", "object 'a' has no Body"},
        BadCase{"AmbiguousReference",
                R"({"components": [{"type": "Critter", "fields": {"target": "twin"}}],
                    "children": [{"name": "twin"}, {"name": "twin"}]})",
                "/components/0/fields/target", "2 objects in 'GameObject' are named 'twin'"},
        BadCase{"MissingChildInPath",
                R"({"name": "a", "components": [{"type": "Critter", "fields": {"target": "a/fin"}}]})",
                "/components/0/fields/target", "object 'a' has no child 'fin'"},
        BadCase{"UnknownTemplate", R"({"template": "Whale"})", "/template", "unknown template 'Whale'"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.what; });

TEST_F(SceneDataTest, ReportsEveryFaultNotOnlyTheFirst) {
  SceneDataError e = Refusal(J(R"({"layer": "Lava", "components": [{"type": "Body", "fields": {"mass": "x"}},
                                                                   {"type": "Nope"}]})"));
  // Reading goes on after each fault: the unknown layer does not keep the components from being
  // checked, nor does the bad mass hide the unknown type after it.
  ASSERT_EQ(e.Errors().size(), 3u);
  EXPECT_EQ(e.Errors()[0].pointer, "/layer");
  EXPECT_EQ(e.Errors()[1].pointer, "/components/0/fields/mass");
  EXPECT_EQ(e.Errors()[2].pointer, "/components/1/type");
}

TEST_F(SceneDataTest, RefusedAssemblyWakesNothing) {
  Refusal(J(R"({"name": "half", "components": [{"type": "Critter", "fields": {"target": "Ghost"}}]})"));
  // Everything but the reference is valid here, so an object could have been left behind; none may
  // be findable after the refusal.
  EXPECT_EQ(scene.Find("half"), nullptr);
}

TEST_F(SceneDataTest, ReferencesBindBeforeAnythingWakesEvenForwardOnes) {
  // The hunter is listed before the prey it names, so binding each object as soon as it is read
  // would find nothing. The same name serves two kinds of field: "target" takes the object, "body"
  // takes the Body on it.
  data.Load(J(R"({"objects": [
      {"name": "hunter", "components": [{"type": "Critter", "fields": {"target": "prey", "body": "prey"}}]},
      {"name": "prey", "components": [{"type": "Body"}]}]})"));
  GameObject* hunter = scene.Find("hunter");
  ASSERT_NE(hunter, nullptr);
  auto* c = hunter->GetComponent<Critter>();
  EXPECT_TRUE(c->targetAtAwake);
  EXPECT_TRUE(c->bodyAtAwake);
  EXPECT_EQ(c->target.Get(), scene.Find("prey"));
}

TEST_F(SceneDataTest, ReferencesPreferTheNearestObjectOfThatName) {
  data.Load(J(R"({"templates": {"Shark": {"children": [{"name": "Mouth"}],
                                        "components": [{"type": "Critter", "fields": {"target": "Mouth"}}]}},
                  "objects": [{"name": "Mouth"}]})"));
  // By the second copy the scene holds three objects named Mouth: the separate one and one in each
  // copy. A search of the whole scene would be ambiguous or pick the wrong one, so each copy must
  // look among its own children first.
  GameObject* a = data.Instantiate("Shark");
  GameObject* b = data.Instantiate("Shark");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetComponent<Critter>()->target.Get(), &a->transform.GetChild(0)->gameObject);
  EXPECT_EQ(b->GetComponent<Critter>()->target.Get(), &b->transform.GetChild(0)->gameObject);
}

TEST_F(SceneDataTest, TemplateCopiesAreFreshTreesPlacedInTheWorld) {
  data.Load(J(R"({"tags": ["Enemy"],
                  "templates": {"Fish": {"tag": "Enemy", "position": [9, 9, 9],
                                         "components": [{"type": "Body", "fields": {"mass": 2}}],
                                         "children": [{"name": "Tail", "position": [0, 0, -1]}]}}})"));
  GameObject& parent = scene.CreateObject("school");
  parent.transform.SetPosition(glm::vec3(10, 0, 0));

  // The position and rotation are in world space and replace those of the template. With the
  // parent at x = 10, the copy still has to stand at x = 1, so its local x is -9.
  GameObject* a = data.Instantiate("Fish", &parent.transform, glm::vec3(1, 2, 3), math::Euler(0, 180, 0));
  GameObject* b = data.Instantiate("Fish");
  ASSERT_TRUE(a && b);
  // Changed before the other copy is checked: if copies shared their data, b would show 50 instead
  // of the template's 2.
  a->GetComponent<Body>()->mass = 50;

  EXPECT_EQ(a->name, "Fish");
  EXPECT_EQ(a->tag, "Enemy");
  EXPECT_EQ(a->transform.Parent(), &parent.transform);
  EXPECT_NEAR(glm::distance(a->transform.Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  // The half turn about y takes the tail's local offset (0, 0, -1) to (0, 0, 1), so from (1, 2, 3)
  // it ends up at (1, 2, 4).
  EXPECT_NEAR(glm::distance(a->transform.GetChild(0)->Position(), glm::vec3(1, 2, 4)), 0.0f, 1e-5f);
  // Without a position argument the one in the template applies.
  EXPECT_EQ(b->transform.Position(), glm::vec3(9, 9, 9));
  EXPECT_EQ(b->GetComponent<Body>()->mass, 2.0f);
  EXPECT_NE(a->transform.GetChild(0), b->transform.GetChild(0));
  // An unknown template name gives null here, whereas the same mistake inside a description is
  // refused with an error.
  EXPECT_EQ(data.Instantiate("Whale"), nullptr);
}

TEST_F(SceneDataTest, InactiveTemplatesCopyAsleepAndObjectsMayStartFromTemplates) {
  data.Load(J(R"({"templates": {
                    "Egg": {"active": false, "components": [{"type": "Critter"}]},
                    "Nest": {"children": [{"template": "Egg", "name": "egg1"}]}},
                  "objects": [{"template": "Nest", "name": "home", "position": [0, 5, 0],
                               "children": [{"name": "extra"}]}]})"));
  GameObject* egg = data.Instantiate("Egg");
  ASSERT_NE(egg, nullptr);
  // The template's "active": false carries over to the copy, so its components are present but
  // have not awoken.
  EXPECT_FALSE(egg->ActiveSelf());
  EXPECT_FALSE(egg->GetComponent<Critter>()->HasAwoken());

  GameObject* home = scene.Find("home");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->transform.Position(), glm::vec3(0, 5, 0));
  // Children given on the object are added after those of its template and do not replace them:
  // egg1 comes from Nest, extra from the object. The name and position, by contrast, override.
  ASSERT_EQ(home->transform.ChildCount(), 2);
  EXPECT_EQ(home->transform.GetChild(0)->gameObject.name, "egg1");
  EXPECT_FALSE(home->transform.GetChild(0)->gameObject.ActiveSelf());
  EXPECT_EQ(home->transform.GetChild(1)->gameObject.name, "extra");
}

TEST_F(SceneDataTest, CopiesBuiltAheadSleepUntilActivatedWithTheirReferencesBound) {
  data.Load(J(R"({"templates": {
                    "Fish": {"children": [{"name": "Mouth"}],
                             "components": [{"type": "Critter", "fields": {"target": "Mouth"}}]}}})"));
  // The template itself is not marked inactive; it is this call that keeps the copy asleep.
  GameObject* fish = data.InstantiateInactive("Fish");
  ASSERT_NE(fish, nullptr);
  auto* critter = fish->GetComponent<Critter>();
  EXPECT_FALSE(fish->ActiveSelf());
  EXPECT_FALSE(critter->HasAwoken());
  // Passing frames must not wake the copy; only activation may.
  scene.RunFrames(2);
  EXPECT_FALSE(critter->HasAwoken());
  fish->SetActive(true);
  // Waking happens within SetActive itself, as no frame runs in between, and the reference must
  // already be bound by then.
  EXPECT_TRUE(critter->HasAwoken());
  EXPECT_TRUE(critter->targetAtAwake);
  EXPECT_EQ(critter->target.Get(), &fish->transform.GetChild(0)->gameObject);
  EXPECT_EQ(data.InstantiateInactive("Whale"), nullptr);
}

TEST_F(SceneDataTest, TemplateFaultsAreRefusedAtLoadEvenIfNeverCopied) {
  try {
    data.Load(J(R"({"templates": {"Fish": {"components": [{"type": "Body", "fields": {"mass": -3}}]},
                                  "Loop": {"children": [{"template": "Loop"}]}}})"),
              "fish.json");
    FAIL() << "accepted";
  } catch (const SceneDataError& e) {
    // Neither template is used by any object, so both faults have to come from checking the
    // templates themselves, and the first must not hide the second.
    ASSERT_EQ(e.Errors().size(), 2u);
    EXPECT_EQ(e.Errors()[0].Text(),
              "fish.json: /templates/Fish/components/0/fields/mass: must be at least 0, got -3");
    EXPECT_EQ(e.Errors()[1].Text(),
              "fish.json: /templates/Loop/children/0/template: template 'Loop' contains itself");
  }
  // One bad template refuses the whole document, and nothing from it is stored.
  EXPECT_FALSE(data.HasTemplate("Fish"));
}

TEST_F(SceneDataTest, ARefusedLoadChangesNothing) {
  // The only fault is the layer of the very last object. All that stands before it is valid, so
  // any part applied while reading would still be there afterwards.
  EXPECT_THROW(data.Load(J(R"({"layers": {"Lava": 9}, "tags": ["Hot"], "tables": {"t": {"a": 1}},
                               "templates": {"T": {}},
                               "objects": [{"name": "ok"}, {"name": "bad", "layer": "Nope"}]})")),
               SceneDataError);
  // -1 is the answer for a name that no layer has.
  EXPECT_EQ(scene.NameToLayer("Lava"), -1);
  EXPECT_FALSE(data.HasTag("Hot"));
  EXPECT_TRUE(data.Table("t").is_null());
  EXPECT_FALSE(data.HasTemplate("T"));
  EXPECT_EQ(scene.Find("ok"), nullptr);
}

TEST_F(SceneDataTest, LayersAreNamedOnceEach) {
  // The object uses a layer that the same document introduces, so the layers section must be taken
  // into account before objects are checked.
  data.Load(J(R"({"layers": {"Ground": 9}, "objects": [{"name": "floor", "layer": "Ground"}]})"));
  EXPECT_EQ(scene.NameToLayer("Ground"), 9);
  EXPECT_EQ(scene.Find("floor")->Layer(), 9);
  struct Case {
    const char* doc;
    const char* pointer;
    const char* message;
  };
  // Number and name are tied one to one: 9 cannot take a second name, and Ground cannot move to
  // 10. Layer numbers stop at 31 because masks hold one bit per layer. These cases rely on Ground
  // having been loaded above.
  for (const Case& c :
       {Case{R"({"layers": {"Other": 9}})", "/layers/Other", "layer 9 is already named 'Ground'"},
        Case{R"({"layers": {"Ground": 10}})", "/layers/Ground", "layer 'Ground' is already layer 9"},
        Case{R"({"layers": {"Sky": 32}})", "/layers/Sky", "must be at most 31"}}) {
    try {
      data.Load(J(c.doc));
      // Does not leave the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const SceneDataError& e) {
      EXPECT_EQ(e.Errors()[0].pointer, c.pointer);
      EXPECT_THAT(e.Errors()[0].message, HasSubstr(c.message));
    }
  }
}

struct Tuning {
  float bite = 0;
  int maxLevel = 0;
  std::vector<std::string> names;
  // The same kind of field list that components use also describes a plain record, which lets
  // ReadTable apply the same checks. Only bite has a lower limit.
  static void Describe(FieldList<Tuning>& fields) {
    fields.Add("bite", &Tuning::bite).Min(0);
    fields.Add("maxLevel", &Tuning::maxLevel);
    fields.Add("names", &Tuning::names);
  }
};

TEST_F(SceneDataTest, TablesAnswerTypedLookupsWithFallbacks) {
  data.Load(J(R"({"tables": {"tuning": {"bite": 12.5, "maxLevel": 100, "names": ["a", "b"]},
                             "flags": {"deep": {"x": true}},
                             "texts": {"hello": "Hi!"}}})"),
            "tuning.json");
  EXPECT_EQ(data.GetFloat("tuning", "bite"), 12.5f);
  EXPECT_EQ(data.GetInt("tuning", "maxLevel"), 100);
  // An integer can be read as a float without loss here, but not the other way round: 12.5 asked
  // for as an integer yields the fallback.
  EXPECT_EQ(data.GetFloat("tuning", "maxLevel"), 100.0f);
  // A key that starts with a slash is followed as a JSON pointer into nested values; the other
  // lookups name a direct member of the table.
  EXPECT_TRUE(data.GetBool("flags", "/deep/x"));
  EXPECT_EQ(data.GetString("texts", "hello"), "Hi!");
  EXPECT_EQ(data.Table("tuning")["names"][1], "b");
  // Absent, mistyped or malformed lookups give the fallback.
  EXPECT_EQ(data.GetInt("tuning", "bite", -1), -1);
  EXPECT_EQ(data.GetString("tuning", "bite", "x"), "x");
  EXPECT_EQ(data.GetFloat("nope", "bite", 3.0f), 3.0f);
  // Wrong in two ways: /deep/x is a boolean with nothing beneath it, and ~9 is no valid pointer
  // escape, as only ~0 and ~1 exist. The lookup must still return and not throw.
  EXPECT_EQ(data.GetBool("flags", "/deep/x/y/~9", false), false);

  Tuning t;
  data.ReadTable("tuning", t);
  EXPECT_EQ(t.bite, 12.5f);
  EXPECT_EQ(t.names.size(), 2u);
}

TEST_F(SceneDataTest, ReadTableRefusesWithThePlaceInTheFile) {
  // Load accepts this table because nothing yet says what its members should be. The limits and
  // known names come from Tuning and apply only once ReadTable is called.
  data.Load(J(R"({"tables": {"tuning": {"bite": -1, "extra": 0}}})"), "tuning.json");
  Tuning t;
  try {
    data.ReadTable("tuning", t);
    FAIL() << "accepted";
  } catch (const SceneDataError& e) {
    ASSERT_EQ(e.Errors().size(), 2u);
    // The file name was given to Load, not to ReadTable, so it has to be remembered along with the
    // table.
    EXPECT_EQ(e.Errors()[0].Text(), "tuning.json: /tables/tuning/bite: must be at least 0, got -1");
    EXPECT_EQ(e.Errors()[1].Text(), "tuning.json: /tables/tuning/extra: unknown field 'extra'");
  }
}

TEST_F(SceneDataTest, ParsingRefusesMalformedTextAndRepeatedKeys) {
  try {
    // The value is missing after "b" on the third line of the text, and that is the line the
    // message must give.
    SceneData::ParseText("{\n  \"a\": 1,\n  \"b\": }", "bad.json");
    FAIL() << "accepted";
  } catch (const SceneDataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("bad.json: /: malformed JSON at line 3"));
  }
  try {
    // The key "name" occurs three times, but only the second object repeats it. Keys must be
    // tracked per object, or the first name in objects/1 would count as a repeat of the one in
    // objects/0.
    SceneData::ParseText(R"({"objects": [{"name": "a"}, {"name": "b", "name": "c"}]})", "dup.json");
    FAIL() << "accepted";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(e.Errors()[0].Text(), "dup.json: /objects/1/name: key given twice");
  }
  // A file that cannot be read raises the same type of error as bad content, so callers need to
  // catch only one.
  EXPECT_THROW(SceneData::ParseFile("/nonexistent/scene.json"), SceneDataError);
}

}  // namespace
}  // namespace tw::platform
