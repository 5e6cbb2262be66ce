/*
 * Feeds small hand-made documents to CheckSceneRules and expects either silence or a single error
 * that names its place. Each case lists objects for two documents, and the test body puts the
 * manager at the head of scene.json before adding them. That fixes the expected paths: a case's
 * first object is /objects/1 in scene.json but /objects/0 in other.json.
 */
#include "scene/scene_rules.h"

#include <gtest/gtest.h>

#include "platform/data/scene_data_error.h"

namespace tw::scene {
namespace {

using nlohmann::json;

// A manager with two fish pools, three animal pools and two dens; a file's objects follow it.
json Manager() {
  // The list lengths set the valid indexes: 0 to 2 for animal pools, 0 and 1 for fish pools and
  // for dens.
  return json::parse(R"({ "name": "SimManager", "components": [ { "type": "SimManager", "fields": {
      "pools": { "forestAnimalList": [ {}, {}, {} ], "humanEnemiesList": [ {}, {} ] },
      "dens": { "denCenterTransforms": [ "DenCenter0", "DenCenter1" ] } } } ] })");
}

// `indexes` is pasted in as raw JSON, so it must be array text such as "[0, 2]". The other
// arguments land between quotes and must not hold quotes or backslashes.
json Spawner(const char* name, const char* type, const char* indexes, const char* boss = "") {
  return json::parse(
      std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "ProximityEnemySpawner",
      "fields": { "mySpawnType": ")" +
      type + R"(", "spawnableAnimalIndexes": )" + indexes + R"(, "bossPrefab": ")" + boss + R"(" } } ] })");
}

json Den(const char* name, int index) {
  return json::parse(std::string(R"({ "name": ")") + name + R"(", "tag": "Den", "components": [
      { "type": "IndexScript", "fields": { "myIndex": )" +
                     std::to_string(index) + "} } ] }");
}

struct RuleCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::vector<json> objects;  // in scene.json after the manager
  std::vector<json> others;   // in other.json
  const char* says;           // "" when the data keeps every rule
};

class SceneRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SceneRulesTest, EachBreakIsNamedWithItsPlace) {
  const RuleCase& c = GetParam();
  // BossKraken is the one template a spawner's bossPrefab can name; BossSquid therefore fails.
  json scene = {{"objects", json::array({Manager()})}, {"templates", {{"BossKraken", json::object()}}}};
  for (const json& o : c.objects) scene["objects"].push_back(o);
  json other = {{"objects", json::array()}};
  for (const json& o : c.others) other["objects"].push_back(o);
  // Holds pointers to the two locals, which must be complete by now and outlive the check. The
  // order matters too: a duplicate is reported in the later document and points back to the
  // earlier one.
  const std::vector<std::pair<std::string, const json*>> docs = {{"scene.json", &scene},
                                                                 {"other.json", &other}};
  if (std::string(c.says).empty()) {
    EXPECT_NO_THROW(CheckSceneRules(docs));
    return;
  }
  try {
    CheckSceneRules(docs);
    FAIL() << "accepted";
  } catch (const platform::SceneDataError& e) {
    // A case may break just one rule. An object added to it must keep all the others, or the count
    // is no longer 1.
    EXPECT_EQ(e.Errors().size(), 1u) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
  }
}

// Expected texts are matched as substrings, so some cases leave out the path. In "[0, 2]" the bad
// entry is the second, hence the path ending in /1, and index 2 is one past a list of 2. The
// duplicate cases split their objects over both documents to show that names and den indexes are
// unique across files, not per file.
INSTANTIATE_TEST_SUITE_P(
    Rules, SceneRulesTest,
    ::testing::Values(
        RuleCase{
            "Kept",
            {Spawner("Fish", "fish", "[0, 1]", "BossKraken"), Spawner("Floor", "animal", "[2]"), Den("A", 0)},
            {Den("B", 1)},
            ""},
        RuleCase{
            "AFishPoolBeyondTheList",
            {Spawner("Fish", "fish", "[0, 2]")},
            {},
            "scene.json: /objects/1/components/0/fields/spawnableAnimalIndexes/1: no pool 2 in the manager's "
            "humanEnemiesList (it has 2)"},
        RuleCase{"ANegativePool",
                 {Spawner("Floor", "animal", "[-1]")},
                 {},
                 "no pool -1 in the manager's forestAnimalList"},
        RuleCase{"AnUnknownBoss",
                 {},
                 {Spawner("Room", "fish", "[]", "BossSquid")},
                 "other.json: /objects/0/components/0/fields/bossPrefab: no template named 'BossSquid'"},
        RuleCase{
            "ADenIndexTwice",
            {Den("A", 1)},
            {Den("B", 1)},
            "other.json: /objects/0/components/0/fields/myIndex: den index 1 is given already at scene.json: "
            "/objects/1/components/0/fields/myIndex"},
        RuleCase{
            "ADenBeyondTheManagersDens", {Den("A", 2)}, {}, "den index 2 is not one of the manager's 2 dens"},
        RuleCase{"TwoObjectsOfOneName",
                 {Den("A", 0)},
                 {Spawner("A", "fish", "[]")},
                 "other.json: /objects/0/name: an object named 'A' is given already at scene.json: "
                 "/objects/1/name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::scene
