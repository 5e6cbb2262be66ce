/*
 * Loads JSON scene files into a Scene and checks the objects that come out, or the error text when
 * a file is refused. Component types go into a ComponentRegistry first, then SceneData is built
 * over the scene and that registry, and LoadFile does the work. Two tests read the example scene;
 * the parameterised one feeds a broken or absent fixture per case and expects a SceneDataError
 * naming the file and the place in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/loadable_types.h"
#include "platform/data/register_platform_components.h"
#include "platform/data/scene_data.h"
#include "platform/device/rating_prompt.h"

namespace tw::platform {
namespace {

using ::testing::HasSubstr;

const std::string kData = TW_DATA_DIR;
const std::string kFixtures = kData + "/../tests/platform/data/fixtures/";

// Must run before LoadFile: a type name the registry does not know makes the load fail, as the
// unknown_component case shows.
void RegisterAll(ComponentRegistry& registry) {
  RegisterPlatformComponents(registry);
  registry.Register<testing::Body>("Body");
  registry.Register<testing::Critter>("Critter");
}

// Everything a load produced, in scene order: names, tags, layers, positions and component counts.
std::string Dump(const Scene& scene) {
  std::string out;
  scene.ForEachObject([&](const GameObject& o) {
    const glm::vec3 p = o.transform.Position();
    // std::to_string writes floats with six decimals, so smaller differences in position do not
    // show in the dump.
    out += o.name + "|" + o.tag + "|" + std::to_string(o.Layer()) + "|" + std::to_string(p.x) + "," +
           std::to_string(p.y) + "," + std::to_string(p.z) + "|" + std::to_string(o.Components().size()) +
           "\n";
  });
  return out;
}

TEST(SceneFiles, ExampleSceneLoads) {
  ComponentRegistry registry;
  RegisterAll(registry);
  Scene scene;
  SceneData data(scene, registry);
  data.LoadFile(kData + "/example/scene.json");

  GameObject* fish = scene.Find("Fish1");
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->tag, "Enemy");
  EXPECT_EQ(fish->Layer(), scene.NameToLayer("Water"));
  EXPECT_EQ(fish->GetComponent<testing::Critter>()->target.Get(), scene.Find("Player"));
  EXPECT_EQ(scene.Find("Menu")->GetComponent<RatingPrompt>()->ratingPage, "market://details?id=tidewild");
  EXPECT_EQ(data.GetFloat("tuning", "biteDamage"), 12.5f);

  // The copy is made after the load has finished, yet its reference must still resolve to the
  // Player in the scene. glm::quat takes w first, so this rotation is the identity.
  GameObject* copy = data.Instantiate("Fish", nullptr, glm::vec3(1, 1, 1), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<testing::Critter>()->target.Get(), scene.Find("Player"));
}

TEST(SceneFiles, LoadingIsDeterministic) {
  ComponentRegistry registry;
  RegisterAll(registry);
  Scene a, b;
  SceneData da(a, registry), db(b, registry);
  da.LoadFile(kData + "/example/scene.json");
  db.LoadFile(kData + "/example/scene.json");
  // Without this, two loads that both produced nothing would compare as equal.
  EXPECT_FALSE(Dump(a).empty());
  EXPECT_EQ(Dump(a), Dump(b));
}

struct BrokenFile {
  const char* file;
  const char* where;  // the text after "path: "
};

class SceneFilesBroken : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(SceneFilesBroken, AreRefusedWithFileAndPointer) {
  ComponentRegistry registry;
  RegisterAll(registry);
  Scene scene;
  SceneData data(scene, registry);
  const std::string path = kFixtures + GetParam().file;
  try {
    data.LoadFile(path);
    FAIL() << "accepted " << path;
  } catch (const SceneDataError& e) {
    // The pointer follows the path, and a fault of the whole document has the pointer "/".
    // Matching a substring lets a case give only the start of a long message, as malformed.json
    // does.
    EXPECT_THAT(e.what(), HasSubstr(path + ": " + GetParam().where));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SceneFilesBroken,
    ::testing::Values(
        BrokenFile{"wrong_type.json",
                   "/objects/0/components/0/fields/mass: expected a number, got the string"},
        BrokenFile{"missing_reference.json",
                   "/templates/Fish/components/0/fields/target: cannot resolve reference 'Nobody'"},
        BrokenFile{"unknown_component.json",
                   "/objects/0/children/0/components/0/type: unknown component type 'Propeller'"},
        BrokenFile{"malformed.json", "/: malformed JSON at line 3"},
        BrokenFile{"number_overflow.json", "/: malformed JSON: number overflow parsing '-1e400'"},
        BrokenFile{"no_such_file.json", "/: cannot open the file"}));

}  // namespace
}  // namespace tw::platform
