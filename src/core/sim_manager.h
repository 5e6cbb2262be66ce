#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/sim_events.h"
#include "core/sim_module.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class FieldSet;
template <class T>
const FieldSet& FieldsOf();
class Preferences;
class SkySystem;
}  // namespace tw::platform
namespace tw::audio {
class Audio;
}
namespace tw::camera {
class CameraCuts;
class ChaseCamera;
}  // namespace tw::camera
namespace tw::family {
class Breeding;
class Family;
class FamilyPanels;
class Pack;
}  // namespace tw::family
namespace tw::hud {
class Hud;
class Instructions;
class Settings;
}  // namespace tw::hud
namespace tw::player {
class PlayerActions;
class PlayerController;
}  // namespace tw::player
namespace tw::progression {
class Achievements;
class Attributes;
class Buffs;
class Experience;
}  // namespace tw::progression
namespace tw::props {
class LootChests;
}
namespace tw::quests {
class Quests;
}
namespace tw::wildlife {
class Pools;
class Prey;
class Targeting;
}  // namespace tw::wildlife
namespace tw::world {
class Dens;
class Depth;
class Flora;
class Seasons;
class Weather;
}  // namespace tw::world

namespace tw::core {

class SaveSlots;
class Vitals;

// The hub of the game: the state that outlives one animal, split into modules by topic, the
// start-up sequence, the meter step and the names its delayed calls, routines and buttons use.
class SimManager : public platform::Component {
  // One module and what the manager knows of it from its type: the key its scene data sits under
  // in the manager's fields, its fields (none for a module without a Describe) and how it puts
  // the names it answers into the manager's table (none for a module without an AddMethods).
  struct OwnedModule {
    const char* key;
    std::unique_ptr<SimModule> module;
    void* object;  // the module as its own type
    const platform::FieldSet& (*fields)();
    void (*addMethods)(platform::MethodTable& table, size_t index);
  };
  // Every module, in the order built; the references below name them.
  std::vector<OwnedModule> modules_;

 protected:
  // Builds a module, keeps it under its scene-data key and wires its fields and names (defined in
  // sim_manager_modules.h).
  template <class M>
  M& Own(const char* key);
  // The manager's own names and every module's, in the order the modules were built. A manager
  // with modules of its own builds its own table with this.
  void AddNames(platform::MethodTable& table) const;

 public:
  static void Describe(platform::FieldList<SimManager>& fields);
  // The live manager; set at scene start. Tests may set and reset it.
  static SimManager* instance;

  // Builds copies of scene-data templates; set by whoever assembles the scene.
  using Instantiator = std::function<platform::GameObject*(const std::string& name, const glm::vec3& position,
                                                           const glm::quat& rotation)>;
  // Builds a copy left inactive, for a pool to hand out later.
  using Preparer = std::function<platform::GameObject*(const std::string& name)>;
  // A ray straight down against a layer mask: true with the hit point on a hit.
  using GroundCaster =
      std::function<bool(const glm::vec3& origin, float length, uint32_t mask, glm::vec3& hit)>;

  explicit SimManager(platform::Preferences& prefs);
  ~SimManager() override;

  std::string_view TypeName() const override { return "SimManager"; }
  const platform::MethodTable& Methods() const override;

  // The modules, each in its subsystem's folder and built with the manager in this order. A new
  // one is a line here (with its class declared above) and its header included in
  // sim_manager_modules.h, plus its steps in the start-up or the meter step if it has any.
  SaveSlots& saves = Own<SaveSlots>("saves");
  Vitals& vitals = Own<Vitals>("vitals");
  progression::Experience& experience = Own<progression::Experience>("experience");
  progression::Attributes& attributes = Own<progression::Attributes>("attributes");
  progression::Buffs& buffs = Own<progression::Buffs>("buffs");
  progression::Achievements& achievements = Own<progression::Achievements>("achievements");
  family::Family& family = Own<family::Family>("family");
  family::Breeding& breeding = Own<family::Breeding>("breeding");
  family::Pack& pack = Own<family::Pack>("pack");
  family::FamilyPanels& familyPanels = Own<family::FamilyPanels>("familyPanels");
  wildlife::Pools& pools = Own<wildlife::Pools>("pools");
  wildlife::Prey& prey = Own<wildlife::Prey>("prey");
  wildlife::Targeting& targeting = Own<wildlife::Targeting>("targeting");
  quests::Quests& quests = Own<quests::Quests>("quests");
  world::Seasons& seasons = Own<world::Seasons>("seasons");
  world::Weather& weather = Own<world::Weather>("weather");
  world::Dens& dens = Own<world::Dens>("dens");
  world::Depth& depth = Own<world::Depth>("depth");
  world::Flora& flora = Own<world::Flora>("flora");
  hud::Hud& hud = Own<hud::Hud>("hud");
  hud::Settings& settings = Own<hud::Settings>("settings");
  hud::Instructions& instructions = Own<hud::Instructions>("instructions");
  audio::Audio& audio = Own<audio::Audio>("audio");
  camera::CameraCuts& cameraCuts = Own<camera::CameraCuts>("cameraCuts");
  props::LootChests& lootChests = Own<props::LootChests>("lootChests");
  player::PlayerActions& playerActions = Own<player::PlayerActions>("playerActions");

  platform::Ref<player::PlayerController> curPlayer;
  platform::Ref<camera::ChaseCamera> chaseCamera;
  Instantiator instantiate;
  Preparer prepare;
  GroundCaster groundCaster;
  platform::Ref<platform::SkySystem> sky;
  int sceneReloadRequests = 0;
  SimEvents events;

  platform::Preferences& Prefs() { return prefs_; }
  const platform::Preferences& Prefs() const { return prefs_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void LateStartStuff();
  void MeterStep();

  platform::GameObject* InstantiateTemplate(const std::string& name, const glm::vec3& position,
                                            const glm::quat& rotation);
  platform::GameObject* PrepareTemplate(const std::string& name);
  bool GroundRay(const glm::vec3& origin, float length, uint32_t mask, glm::vec3& hit);
  // A slot load or a reset: the device rebuilds the game scene after this frame.
  void RequestSceneReload();

 private:
  friend SimModule& ModuleAt(SimManager& manager, size_t index);

  platform::Preferences& prefs_;
};

}  // namespace tw::core
