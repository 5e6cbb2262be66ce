/*
 * Times copying a small object tree out of a JSON template and handing it back for destruction.
 * The component type is registered and the document loaded before the timed loop, since the
 * template names the type by its registered string.
 */
#include <benchmark/benchmark.h>

#include "platform/data/register_platform_components.h"
#include "platform/data/scene_data.h"

namespace tw::platform {
namespace {

class Fin : public Component {
 public:
  float size = 1.0f;
  glm::vec3 offset{0.0f};
  Ref<GameObject> body;
  // Ties the field names in the JSON to the members; a key in the document's "fields" has to match
  // one here.
  static void Describe(FieldList<Fin>& fields) {
    fields.Add("size", &Fin::size).Min(0);
    fields.Add("offset", &Fin::offset);
    fields.Add("body", &Fin::body);
  }
};

const char* kDoc =
    R"({"templates": {"Fish": {"components": [{"type": "Fin", "fields": {"size": 2, "body": "Body"}}],
  "children": [{"name": "Body", "children": [
    {"name": "Tail", "components": [{"type": "Fin", "fields": {"offset": [0, 0, -1], "body": "Body"}}]},
    {"name": "Head", "components": [{"type": "Fin", "fields": {"body": "Body"}}]}]}]}}})";

// One template copy: a four-object tree with three components and three references.
void BM_SceneDataInstantiate(benchmark::State& state) {
  ComponentRegistry registry;
  registry.Register<Fin>("Fin");
  Scene scene;
  SceneData data(scene, registry);
  data.Load(nlohmann::json::parse(kDoc));
  int n = 0;
  for (auto _ : state) {
    GameObject* o = data.Instantiate("Fish", nullptr, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    benchmark::DoNotOptimize(o);
    // Destroys are deferred, so up to 256 copies pile up before a frame clears them.
    scene.Destroy(*o);
    if (++n % 256 == 0) scene.RunFrames(1);  // let the deferred destroys run
  }
}
BENCHMARK(BM_SceneDataInstantiate);

}  // namespace
}  // namespace tw::platform
