/*
 * Sets up a small game for tests without the game's own data files. The manager and HUD are
 * generated as scene data and loaded through the real component registry; the player, camera,
 * dens, carcasses and spawn points are then created in code and wired to the manager. StartGame()
 * builds all this and runs the first frames, while Reload() tears it down and starts again on the
 * same `prefs`, as a restart of the game would. The plain pointers the fixture exposes point into
 * the current scene and are replaced by each build.
 */
#include "support/sim_fixture.h"

#include "camera/chase_camera.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/egg_timer.h"
#include "family/family.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "platform/core/math.h"
#include "platform/data/scene_data.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "quests/quests.h"
#include "scene/game_components.h"
#include "support/player_body.h"
#include "wildlife/prey.h"
#include "world/dens.h"

namespace tw::test {
namespace {

using nlohmann::json;

// An object with a single component and no fields. json::array is spelled out because a braced
// list of string-led pairs would otherwise turn into a JSON object.
json Widget(const std::string& name, const char* type) {
  return {{"name", name}, {"components", json::array({{{"type", type}}})}};
}

// Starts inactive, so a test can see when the code under test opens it.
json Panel(const std::string& name) { return {{"name", name}, {"active", false}}; }

// Names("Slot", 5) gives "Slot0" to "Slot4". Panels refer to widgets by these strings, so both
// sides must use the same stem and count.
json Names(const std::string& stem, int count) {
  json names = json::array();
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

// The manager and the HUD it tells, as scene data: the manager's modules name their panels and
// each panel names its widgets, as the game's own scene data does.
json ManagerAndHud() {
  // The panel fields further down refer to these by name, so a renamed widget has to be renamed
  // there as well.
  json widgets = json::array({Widget("HealthSlider", "UISlider"), Widget("HungerSlider", "UISlider"),
                              Widget("ThirstSlider", "UISlider"), Widget("EnergySlider", "UISlider"),
                              Widget("OxygenSlider", "UISlider"), Widget("HealingSlider", "UISlider"),
                              Widget("CollectSlider", "UISlider"), Panel("HudPanel"), Panel("ResetPrompt"),
                              Panel("Keyboard"), Widget("KeyboardDisplay", "UILabel"),
                              Widget("CustomizationName", "UILabel"), Widget("StatsHealth", "UILabel"),
                              Widget("StatsCrit", "UILabel")});
  // The first letter picks the count: "Name" gets 6 labels, "Slot" gets 5. They must match the
  // Names() calls for nameLabels and savedGameLabels below.
  for (const char* stem : {"Name", "Slot"}) {
    for (int i = 0; i < (stem[0] == 'N' ? 6 : 5); ++i)
      widgets.push_back(Widget(stem + std::to_string(i), "UILabel"));
  }
  // Pairs a FamilySlotPanels field with the stem of its objects; "mateEmptyPanels" becomes Empty0,
  // Empty1 and so on, one per family slot.
  const std::pair<const char*, const char*> slotPanels[] = {
      {"mateEmptyPanels", "Empty"},     {"mateFilledPanels", "Filled"},   {"mateEggPanels", "EggPanel"},
      {"mateActionsPanels", "Actions"}, {"mateReleasePanels", "Release"}, {"mateBreedButtons", "Breed"},
      {"mateHatchButtons", "Hatch"}};
  json familyPanels = json::object();
  for (const auto& [field, stem] : slotPanels) {
    familyPanels[field] = Names(stem, family::kFamilySlotCount);
    // Objects are made from the very list put in the field, so the two cannot drift apart.
    for (const auto& name : familyPanels[field]) widgets.push_back(Panel(name.get<std::string>()));
  }
  familyPanels["mateHealthSlider"] = Names("MateHealth", family::kFamilySlotCount);
  for (const auto& name : familyPanels["mateHealthSlider"]) widgets.push_back(Widget(name, "UISlider"));
  // The timers start disabled, so none runs until it is switched on. The manager's breeding module
  // names them, not a panel.
  for (int i = 0; i < family::kFamilySlotCount; ++i)
    widgets.push_back({{"name", "EggTimer" + std::to_string(i)},
                       {"components", json::array({{{"type", "EggTimer"}, {"enabled", false}}})}});
  for (int n = 0; n < 3; ++n) widgets.push_back(Widget("Treats" + std::to_string(n), "UILabel"));
  for (int d = 0; d < 4; ++d) widgets.push_back(Widget("DenIcon" + std::to_string(d), "UISprite"));

  // All panel components sit on one HUD object, which is why the manager's fields below can simply
  // say "HUD". Panels listed without fields get no widgets from here.
  const json hudPanels =
      json::array({{{"type", "VitalsBars"},
                    {"fields",
                     {{"healthSlider", "HealthSlider"},
                      {"hungerSlider", "HungerSlider"},
                      {"thirstSlider", "ThirstSlider"},
                      {"energySlider", "EnergySlider"},
                      {"oxygenSlider", "OxygenSlider"},
                      {"healingSlider", "HealingSlider"}}}},
                   {{"type", "StatsPanel"},
                    {"fields", {{"stats_healthLabel", "StatsHealth"}, {"stats_critLabel", "StatsCrit"}}}},
                   {{"type", "FamilySlotPanels"}, {"fields", familyPanels}},
                   {{"type", "QuestPanels"}, {"fields", {{"collectSlider", "CollectSlider"}}}},
                   {{"type", "ExperiencePanel"}},
                   {{"type", "AnnouncementPanel"}},
                   {{"type", "CinematicBars"}},
                   {{"type", "TouchActionPanels"}},
                   {{"type", "SkillButtons"}},
                   {{"type", "AlternateActionsPanel"}},
                   {{"type", "MenuPanels"},
                    {"fields",
                     {{"hudPanel", "HudPanel"},
                      {"resetPromptPanel", "ResetPrompt"},
                      {"keyboardPanel", "Keyboard"},
                      {"keyboardDisplayLabel", "KeyboardDisplay"},
                      {"customizationNameLabel", "CustomizationName"},
                      {"nameLabels", Names("Name", 6)},
                      {"savedGameLabels", Names("Slot", 5)}}}},
                   {{"type", "TreatPanel"}, {"fields", {{"treatCountLabels", Names("Treats", 3)}}}},
                   {{"type", "DenPanels"}, {"fields", {{"denMapIcons", Names("DenIcon", 4)}}}}});
  // Keys are the manager's modules, and inside each the field that receives its panel or timers.
  const json fields = {
      {"vitals", {{"bars", "HUD"}}},
      {"experience", {{"panel", "HUD"}}},
      {"quests", {{"panels", "HUD"}}},
      {"family", {{"panels", "HUD"}}},
      {"breeding", {{"eggTimers", Names("EggTimer", family::kFamilySlotCount)}}},
      {"pack", {{"panel", "HUD"}}},
      {"dens", {{"panels", "HUD"}}},
      {"cameraCuts", {{"bars", "HUD"}}},
      {"targeting", {{"panels", "HUD"}}},
      {"playerActions", {{"buttons", "HUD"}}},
      {"hud",
       {{"menus", "HUD"}, {"statsPanel", "HUD"}, {"announcements", "HUD"}, {"alternateActions", "HUD"}}}};
  // The manager comes first yet names the HUD and the timers after it, so this data relies on
  // names being looked up once the objects exist.
  return {
      {"objects", json::array({{{"name", "SimManager"},
                                {"components", json::array({{{"type", "SimManager"}, {"fields", fields}}})}},
                               {{"name", "HUD"}, {"components", hudPanels}, {"children", widgets}}})}};
}

}  // namespace

// Builds nothing yet, so a test can set `withPhysics` or fill `prefs` before it calls StartGame().
SimFixture::SimFixture() = default;

// The loaded data was built on the scene, so it goes first. The static instance is cleared last,
// or it would still point at the destroyed manager in the next test.
SimFixture::~SimFixture() {
  data_.reset();
  scene.reset();
  core::SimManager::instance = nullptr;
}

// For the first start only; a second one should go through Reload(), which first drops the old
// data, scene and instance.
void SimFixture::StartGame() {
  Build();
  // A frame of zero length lets components start without any game time passing.
  scene->RunFrames(1, 0.0f);  // scene start
  scene->RunSeconds(0.2f);    // late start
}

// `prefs` is left alone, so the new game finds what the old one saved. Pointers a test copied
// earlier, such as `sim` or `player`, are dangling afterwards and must be read again.
void SimFixture::Reload() {
  data_.reset();
  scene.reset();
  core::SimManager::instance = nullptr;
  StartGame();
}

// Objects already marked destroyed are skipped even if the scene still visits them. The condition
// adds 0 or 1.
int SimFixture::ObjectsNamed(const std::string& name) const {
  int n = 0;
  scene->ForEachObject([&](const platform::GameObject& o) { n += o.name == name && !o.IsDestroyed(); });
  return n;
}

void SimFixture::Build() {
  // The fixed seed makes random choices repeat from run to run.
  scene = std::make_unique<platform::Scene>(7);
  platform::Scene& s = *scene;
  if (withPhysics) s.AddSystem<platform::PhysicsWorld>(s);
  registry_ = std::make_unique<platform::ComponentRegistry>();
  // Types must be registered before Load(), which creates components from their type names. The
  // registry also receives the store the components will use.
  tw::scene::RegisterGameComponents(*registry_, prefs);
  data_ = std::make_unique<platform::SceneData>(s, *registry_);
  data_->Load(ManagerAndHud(), "sim fixture");
  sim = s.Find("SimManager")->GetComponent<core::SimManager>();
  player = &s.CreateObject("Player").AddComponent<player::PlayerController>();
  camera = &s.CreateObject("Camera").AddComponent<camera::ChaseCamera>();
  // The player and camera are not in the scene data, so they are linked by hand, before the first
  // frame starts the manager.
  sim->curPlayer = player;
  sim->chaseCamera = camera;
  BuildPlayerBody(s, *player, camera);

  auto& fam = sim->family;
  // Ten kinds, matching the default of BuildPlayerBody, so a kind's index is valid in these lists
  // too. Names tell where a look came from: "kind2_color1", "kind2_mate4".
  for (int kind = 0; kind < 10; ++kind) {
    family::ColorStuff looks;
    for (int c = 0; c < 3; ++c)
      looks.alternateAdultColors.push_back("kind" + std::to_string(kind) + "_color" + std::to_string(c));
    for (int slot = 0; slot < 5; ++slot)
      looks.mateMaterials.push_back("kind" + std::to_string(kind) + "_mate" + std::to_string(slot));
    fam.animalColorStuff.push_back(looks);
    // Has to equal the name that the `instantiate` hook below checks, or mates would come without
    // their components.
    fam.matePrefabs.push_back("Mate");
  }
  sim->breeding.eggPrefab = "Egg";

  spawnPoint = &s.CreateObject("PlayerSpawn");
  spawnPoint->transform.SetPosition({10, -5, 20});
  spawnPoint->transform.SetEulerAngles({0, 45, 0});
  sim->saves.playerSpawnPoint = spawnPoint;
  for (int i = 0; i < 3; ++i) {
    auto& w = s.CreateObject("WaterSpawn" + std::to_string(i));
    // Using i + 1 puts the points at x -100, -200 and -300, so each is distinct and none is at the
    // origin.
    w.transform.SetPosition({-100.0f * static_cast<float>(i + 1), -2, 0});
    sim->saves.waterSpawnPoints.push_back(w);
  }
  // The fixture's own list outlives a reload and is cleared here; the manager's list is new with
  // the manager.
  dens.clear();
  for (int d = 0; d < 4; ++d) {
    auto& den = s.CreateObject("DenCenter" + std::to_string(d));
    // Dens are 200 apart and each is turned 30 degrees further, so both position and heading
    // identify one: den 3 is at x 600, turned 90.
    den.transform.SetPosition({200.0f * static_cast<float>(d), -30, 50});
    den.transform.SetEulerAngles({0, 30.0f * static_cast<float>(d), 0});
    sim->dens.denCenterTransforms.push_back(den);
    dens.push_back(&den);
  }
  carcasses.clear();
  for (int c = 0; c < 5; ++c) {
    // Carcasses start hidden, so the number of active ones shows how much prey was brought out.
    auto& carcass = s.CreateObject("Carcass", nullptr, false);
    sim->prey.carcassObjects.push_back(carcass);
    carcasses.push_back(&carcass);
  }
  sim->saves.randomNameList = {"Finn", "Coral", "Reef", "Bruce", "Nemo", "Marlin"};
  // Takes the place of prefab loading: it makes an object with the prefab's name at the given
  // pose. The scene owns the result. `scene` is read at call time through the captured fixture.
  sim->instantiate = [this](const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
    platform::GameObject& o = scene->CreateObject(name);
    o.transform.SetPosition(position);
    o.transform.SetRotation(rotation);
    // Other names, "Egg" among them, give an object without added components.
    if (name == "Mate") {
      o.AddComponent<family::MateBehaviorController>();
      o.AddComponent<family::MateAggressiveScript>();
    }
    return &o;
  };
  // Flat sea floor at y = -40.
  sim->groundCaster = [](const glm::vec3& origin, float length, uint32_t, glm::vec3& hit) {
    // Treats the ray as pointing straight down. From y = -10, a length of 50 reaches -60 and hits
    // at -40, while a length of 20 stops at -30 and misses. An origin below the floor also misses,
    // and `hit` is then left unchanged.
    if (origin.y - length > -40.0f || origin.y < -40.0f) return false;
    hit = {origin.x, -40.0f, origin.z};
    return true;
  };
  // Comes last, when everything above is wired and no frame has run, so additions here are present
  // at scene start.
  BuildExtras();
}

}  // namespace tw::test
