#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/game_audio.h"
#include "camera/camera_cuts.h"
#include "camera/chase_camera.h"
#include "core/save_slots.h"
#include "core/sim_events.h"
#include "core/vitals.h"
#include "family/breeding.h"
#include "family/family.h"
#include "family/family_panels.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "hud/instructions.h"
#include "hud/settings.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/sky/sky_system.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "progression/achievements.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"
#include "props/loot_chests.h"
#include "quests/quests.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"
#include "world/dens.h"
#include "world/depth.h"
#include "world/flora.h"
#include "world/seasons.h"
#include "world/weather.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::core {

// The hub of the game: the state that outlives one animal, split into modules by topic, the
// start-up sequence, the meter step and the names its delayed calls, routines and buttons use.
class SimManager : public platform::Component {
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

  SaveSlots saves{*this};
  Vitals vitals{*this};
  progression::Experience experience{*this};
  progression::Attributes attributes{*this};
  progression::Buffs buffs{*this};
  progression::Achievements achievements{*this};
  family::Family family{*this};
  family::Breeding breeding{*this};
  family::Pack pack{*this};
  family::FamilyPanels familyPanels{*this};
  wildlife::Pools pools{*this};
  wildlife::Prey prey{*this};
  wildlife::Targeting targeting{*this};
  quests::Quests quests{*this};
  world::Seasons seasons{*this};
  world::Weather weather{*this};
  world::Dens dens{*this};
  world::Depth depth{*this};
  world::Flora flora{*this};
  hud::Hud hud{*this};
  hud::Settings settings{*this};
  hud::Instructions instructions{*this};
  audio::Audio audio{*this};
  camera::CameraCuts cameraCuts{*this};
  props::LootChests lootChests{*this};
  player::PlayerActions playerActions{*this};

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
  platform::Preferences& prefs_;
};

}  // namespace tw::core
