#include <gtest/gtest.h>

#include <string>

#include "core/sim_manager_modules.h"
#include "platform/data/component_registry.h"
#include "platform/data/field_list.h"
#include "platform/data/scene_data.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/game_components.h"

namespace tw::core {
namespace {

using nlohmann::json;

// A panel as the HUD's are: it owns its widget and shows what the module tells it.
class TidePanel : public platform::Component {
 public:
  static void Describe(platform::FieldList<TidePanel>& f) { f.Add("tideLabel", &TidePanel::tideLabel); }
  std::string_view TypeName() const override { return "TidePanel"; }

  platform::Ref<platform::UILabel> tideLabel;

  void ShowTurns(int turns) {
    if (platform::UILabel* l = tideLabel.Get()) l->text = std::to_string(turns);
  }
};

// A module with one delayed call, one button operation and one panel, written as a game module is.
class Tides : public SimModule {
 public:
  static void Describe(platform::FieldList<Tides>& f) { f.Add("panel", &Tides::panel); }
  static void AddMethods(ModuleMethods<Tides>& m) {
    m.Add("CallTide", &Tides::CallTide);
    m.Add("TurnTide", &Tides::TurnTide);
  }
  explicit Tides(SimManager& manager) : SimModule(manager) {}

  int turns = 0;
  platform::Ref<TidePanel> panel;

  void CallTide() { sim.Invoke("TurnTide", 1.0f); }
  void TurnTide() {
    ++turns;
    if (TidePanel* p = panel.Get()) p->ShowTurns(turns);
  }
};

// The game's manager with one more module: the line a new module adds to the manager.
class TideManager : public SimManager {
 public:
  static void Describe(platform::FieldList<TideManager>& f) { f.Include<SimManager>(); }
  using SimManager::SimManager;
  std::string_view TypeName() const override { return "TideManager"; }
  const platform::MethodTable& Methods() const override {
    static const platform::MethodTable table([this](platform::MethodTable& t) { AddNames(t); });
    return table;
  }

  Tides& tides = Own<Tides>("tides");
};

json Object(const std::string& name, json components, json children = json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

TEST(ModuleWiringTest, OneLineGivesTheModuleItsSceneDataItsDelayedCallItsButtonAndItsPanel) {
  platform::MemoryPreferences prefs;
  platform::Scene scene(7);
  platform::ComponentRegistry registry;
  scene::RegisterGameComponents(registry, prefs);
  registry.Register<TideManager>("TideManager", [&prefs](platform::GameObject& o) -> TideManager& {
    return o.AddComponent<TideManager>(prefs);
  });
  registry.Register<TidePanel>("TidePanel");
  platform::SceneData data(scene, registry);
  const json doc = {
      {"objects",
       json::array(
           {Object("Manager",
                   json::array({{{"type", "TideManager"}, {"fields", {{"tides", {{"panel", "HUD"}}}}}}})),
            Object(
                "HUD", json::array({{{"type", "TidePanel"}, {"fields", {{"tideLabel", "TideLabel"}}}}}),
                json::array({Object("TideLabel", json::array({{{"type", "UILabel"}}})),
                             Object("TideButton", json::array({{{"type", "UIButton"},
                                                                {"fields",
                                                                 {{"target", "Manager"},
                                                                  {"onClickMethod", "CallTide"}}}}}))}))})}};
  data.Load(doc, "module wiring test");
  auto* manager = scene.Find("Manager")->GetComponent<TideManager>();
  ASSERT_NE(manager, nullptr);
  auto* label = scene.Find("TideLabel")->GetComponent<platform::UILabel>();
  EXPECT_EQ(manager->tides.panel.Get(), scene.Find("HUD")->GetComponent<TidePanel>());
  // The game's own modules and names come with it.
  EXPECT_NE(manager->Methods().Find("GainHealth"), nullptr);
  EXPECT_NE(manager->Methods().Find("LateStartStuff"), nullptr);
  scene.RunFrames(1, 0.0f);

  // The button schedules the turn by name; the module tells its panel when the turn comes.
  scene.Find("TideButton")->GetComponent<platform::UIButton>()->Click();
  EXPECT_EQ(manager->tides.turns, 0);
  scene.RunSeconds(1.1f);
  EXPECT_EQ(manager->tides.turns, 1);
  EXPECT_EQ(label->text, "1");
  // A delayed call by name on the manager reaches the module the same way.
  manager->Invoke("TurnTide", 0.5f);
  scene.RunSeconds(0.6f);
  EXPECT_EQ(label->text, "2");
}

TEST(ModuleWiringTest, AModulesKeyIsReadOnlyWhereTheManagerOwnsIt) {
  platform::MemoryPreferences prefs;
  platform::Scene scene(7);
  platform::ComponentRegistry registry;
  scene::RegisterGameComponents(registry, prefs);
  platform::SceneData data(scene, registry);
  // The game's manager has no tide module: its key is a fault, named with a close match.
  const json doc = {
      {"objects",
       json::array(
           {Object("Manager",
                   json::array({{{"type", "SimManager"},
                                 {"fields", {{"tides", json::object()}, {"vital", json::object()}}}}}))})}};
  try {
    data.Load(doc, "module wiring test");
    FAIL() << "the unknown keys were accepted";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("unknown field 'tides'"), std::string::npos) << what;
    EXPECT_NE(what.find("did you mean 'vitals'"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace tw::core
