/*
 * Fills the registry through which scene data turns a component's type name into a C++ type.
 * GameScene calls it before it builds its SceneData on the same registry, so the names are known
 * by the time documents are loaded and templates copied. The engine's types go in first, then the
 * manager with a factory of its own, then the game's other types by name alone. The strings are
 * the contract with the data files: changing one here means changing it in each file that uses it.
 */
#include "scene/game_components.h"

#include "audio/audio_manager.h"
#include "camera/camera_water_distortion.h"
#include "camera/chase_camera.h"
#include "core/sim_manager.h"
#include "family/egg_timer.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "hud/achievement_panel.h"
#include "hud/active_buff_icons.h"
#include "hud/alternate_actions_panel.h"
#include "hud/announcement_panel.h"
#include "hud/attributes_panel.h"
#include "hud/buff_panel.h"
#include "hud/cinematic_bars.h"
#include "hud/den_panels.h"
#include "hud/experience_panel.h"
#include "hud/fact_panel.h"
#include "hud/family_slot_panels.h"
#include "hud/menu_panels.h"
#include "hud/menu_tabs.h"
#include "hud/quest_panels.h"
#include "hud/skill_button.h"
#include "hud/skill_buttons.h"
#include "hud/skill_panel.h"
#include "hud/stats_panel.h"
#include "hud/touch_action_panels.h"
#include "hud/treat_panel.h"
#include "hud/vitals_bars.h"
#include "input/input_manager.h"
#include "input/touch_manager.h"
#include "input/ui_joystick.h"
#include "platform/data/component_registry.h"
#include "platform/data/register_platform_components.h"
#include "platform/render/camera.h"
#include "player/animal_sounds_script.h"
#include "player/index_script.h"
#include "player/player_attack_detect_script.h"
#include "player/player_controller.h"
#include "player/swim_detection.h"
#include "props/collectable_fossil.h"
#include "props/random_loot_chest.h"
#include "props/train_script.h"
#include "quests/quest_giver.h"
#include "wildlife/carcass_piece.h"
#include "wildlife/carcass_script.h"
#include "wildlife/constant_enemy_spawner.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/enemy_projectile_script.h"
#include "wildlife/fish_script.h"
#include "wildlife/krill_script.h"
#include "wildlife/perimeter_detection_script.h"
#include "wildlife/projectile_manager.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/room_gate_script.h"
#include "wildlife/smooth_follow_horizontal.h"
#include "wildlife/tresure_chest_script.h"
#include "world/crop_script.h"
#include "world/grass_mover.h"
#include "world/sea_floor.h"

namespace tw::scene {

// The registry keeps a factory that refers to prefs, so prefs must live for as long as the
// registry can still be asked to make a manager.
void RegisterGameComponents(platform::ComponentRegistry& registry, platform::Preferences& prefs) {
  platform::RegisterPlatformComponents(registry);
  // The manager keeps the save store, which is the program's, not the scene's.
  registry.Register<core::SimManager>("SimManager", [&prefs](platform::GameObject& o) -> core::SimManager& {
    // The return type is spelled out above because a deduced one would drop the reference and try
    // to return a copy instead of the component that was added.
    return o.AddComponent<core::SimManager>(prefs);
  });
  // The player is made up of several component types, and each needs its own entry: registering
  // PlayerController does not make the other names known.
  registry.Register<player::PlayerController>("PlayerController");
  registry.Register<player::PlayerLooks>("PlayerLooks");
  registry.Register<player::PlayerLocomotion>("PlayerLocomotion");
  registry.Register<player::PlayerCombat>("PlayerCombat");
  registry.Register<player::PlayerFeeding>("PlayerFeeding");
  registry.Register<player::AnimalSoundsScript>("AnimalSoundsScript");
  // The one engine type registered by name in this list; the rest are the game's own.
  registry.Register<platform::Camera>("Camera");
  registry.Register<camera::ChaseCamera>("ChaseCamera");
  registry.Register<camera::CameraWaterDistortion>("CameraWaterDistortion");
  registry.Register<input::UIJoystick>("UIJoystick");
  // CheckSceneRules looks for this exact string on objects tagged "Den" to compare den indices. If
  // the name changes here alone, that check finds nothing and passes without a word.
  registry.Register<player::IndexScript>("IndexScript");
  registry.Register<player::SwimDetection>("SwimDetection");
  registry.Register<player::PlayerAttackDetectScript>("PlayerAttackDetectScript");
  registry.Register<family::MateBehaviorController>("MateBehaviorController");
  registry.Register<family::MateAggressiveScript>("MateAggressiveScript");
  registry.Register<family::EggTimer>("EggTimer");
  // Scene data puts this on a family member's object, where ForEachQuestGiver finds it with
  // GetComponent; members without one are passed over.
  registry.Register<quests::QuestGiver>("QuestGiver");
  registry.Register<world::GrassMover>("GrassMover");
  registry.Register<world::CropScript>("CropScript");
  // SkillButton and SkillButtons, further down, are two separate types. A letter too many or too
  // few in the data therefore still gives a registered name, only for the other type.
  registry.Register<hud::SkillButton>("SkillButton");
  registry.Register<hud::VitalsBars>("VitalsBars");
  registry.Register<hud::StatsPanel>("StatsPanel");
  registry.Register<hud::ExperiencePanel>("ExperiencePanel");
  registry.Register<hud::TreatPanel>("TreatPanel");
  registry.Register<hud::DenPanels>("DenPanels");
  registry.Register<hud::TouchActionPanels>("TouchActionPanels");
  registry.Register<hud::SkillButtons>("SkillButtons");
  registry.Register<hud::CinematicBars>("CinematicBars");
  registry.Register<hud::MenuPanels>("MenuPanels");
  registry.Register<hud::AnnouncementPanel>("AnnouncementPanel");
  registry.Register<hud::AlternateActionsPanel>("AlternateActionsPanel");
  registry.Register<hud::FamilySlotPanels>("FamilySlotPanels");
  // The Quests module holds a reference to this component in its panels field and reports the
  // collect meter's progress to it.
  registry.Register<hud::QuestPanels>("QuestPanels");
  registry.Register<audio::AudioManager>("AudioManager");
  registry.Register<input::TouchManager>("TouchManager");
  registry.Register<hud::MenuTabs>("MenuTabs");
  registry.Register<hud::AttributesPanel>("AttributesPanel");
  registry.Register<hud::SkillPanel>("SkillPanel");
  registry.Register<hud::BuffPanel>("BuffPanel");
  registry.Register<hud::ActiveBuffIcons>("ActiveBuffIcons");
  registry.Register<input::InputManager>("InputManager");
  registry.Register<world::SeaFloor>("SeaFloor");
  registry.Register<wildlife::EnemyBehaviorController>("EnemyBehaviorController");
  registry.Register<wildlife::EnemyIdleBehavior>("EnemyIdleBehavior");
  registry.Register<wildlife::EnemyEvasiveBehavior>("EnemyEvasiveBehavior");
  registry.Register<wildlife::EnemyAggressiveScript>("EnemyAggressiveScript");
  registry.Register<wildlife::PerimeterDetectionScript>("PerimeterDetectionScript");
  registry.Register<wildlife::ProjectileManager>("ProjectileManager");
  registry.Register<wildlife::EnemyProjectileScript>("EnemyProjectileScript");
  // Another name that CheckSceneRules matches as a literal string, here to check a spawner's pool
  // indexes and boss template before loading. Keep the two in step.
  registry.Register<wildlife::ProximityEnemySpawner>("ProximityEnemySpawner");
  registry.Register<wildlife::ConstantEnemySpawner>("ConstantEnemySpawner");
  // Scene data has to spell the name exactly as it stands here, which is also how the class is
  // spelled.
  registry.Register<wildlife::TresureChestScript>("TresureChestScript");
  registry.Register<wildlife::RoomGateScript>("RoomGateScript");
  registry.Register<wildlife::FishScript>("FishScript");
  registry.Register<wildlife::KrillScript>("KrillScript");
  registry.Register<wildlife::CarcassScript>("CarcassScript");
  registry.Register<wildlife::CarcassPiece>("CarcassPiece");
  registry.Register<wildlife::SmoothFollowHorizontal>("SmoothFollowHorizontal");
  registry.Register<hud::AchievementPanel>("AchievementPanel");
  registry.Register<hud::FactPanel>("FactPanel");
  // Its one data field, index, has a minimum of 0.
  registry.Register<props::CollectableFossil>("CollectableFossil");
  // Needed even if no object in the scene carries a chest from the start: LootChests makes its
  // chest from a template on first use, and this name must be known by then.
  registry.Register<props::RandomLootChest>("RandomLootChest");
  // The train and its station are separate types, so they can sit on separate objects. The
  // station's train field refers to the TrainScript it sets off.
  registry.Register<props::TrainScript>("TrainScript");
  registry.Register<props::TrainStation>("TrainStation");
}

}  // namespace tw::scene
