/*
 * Opens a chest when the player touches it, hands out one of three rewards and puts the chest away
 * again. One opening is a chain of delayed calls: the icon and sparkles go after 5 seconds, the
 * lid closes after 15, and 5 seconds later the object is switched off. That last step matters to
 * LootChests, which leaves a chest that is still switched on where it is. The active flag keeps a
 * second touch from starting another chain while the chest is open.
 */
#include "props/random_loot_chest.h"

#include "camera/camera_cuts.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "hud/hud.h"
#include "platform/animation/animation.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "progression/achievements.h"
#include "progression/experience.h"
#include "wildlife/clip_entry.h"

namespace tw::props {

// The order of rewardIcons in the data must follow the Reward values: fact, refill, experience.
// The open flag and the drawn reward are running state and are not read from data.
void RandomLootChest::Describe(platform::FieldList<RandomLootChest>& f) {
  f.Add("chestAnimtor", &RandomLootChest::chestAnimtor);
  f.Add("openClipName", &RandomLootChest::openClipName);
  f.Add("closeClipName", &RandomLootChest::closeClipName);
  f.Add("sparkleParticlesObject", &RandomLootChest::sparkleParticlesObject);
  f.Add("rewardIcons", &RandomLootChest::rewardIcons);
}

// Invoke is given these names as strings, so a renamed method needs its entry here and its Invoke
// call changed together.
const platform::MethodTable& RandomLootChest::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("OpenTreasureChest", &RandomLootChest::OpenTreasureChest);
    t.Add("HideIcon", &RandomLootChest::HideIcon);
    t.Add("CloseTreasureChest", &RandomLootChest::CloseTreasureChest);
    t.Add("DisableTreasureChest", &RandomLootChest::DisableTreasureChest);
  });
  return table;
}

void RandomLootChest::Awake() {
  // An animation set in the scene data is used as it is; otherwise the object's own is taken or
  // added, and the two clips are put on it.
  if (chestAnimtor) return;
  auto* a = gameObject.GetComponent<platform::Animation>();
  if (!a) a = &gameObject.AddComponent<platform::Animation>();
  wildlife::ClipEntry::AddMissing(*a, {{openClipName, 1.0f, false}, {closeClipName, 1.0f, false}});
  chestAnimtor = a;
}

void RandomLootChest::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject.CompareTag("Player") && !active) OpenTreasureChest();
}

void RandomLootChest::OpenTreasureChest() {
  active = true;
  // Stays unchanged until HideIcon has run, which uses it to find the icon shown here.
  myChestType = scene.random.Range(0, 2);
  if (platform::Animation* a = chestAnimtor.Get()) a->Play(openClipName);
  if (platform::GameObject* sparkles = sparkleParticlesObject.Get()) sparkles->SetActive(true);
  const glm::vec3 at = transform.Position();
  if (platform::GameObject* icon = rewardIcons[static_cast<size_t>(myChestType)].Get()) {
    icon->SetActive(true);
    // Put back at the chest first, because the rise of 0.6 from an earlier opening would otherwise
    // add up.
    icon->transform.SetPosition(at);
    platform::TweenSystem::Of(scene).MoveBy(*icon, {0.0f, 0.6f, 0.0f}, 3.0f);
  }
  // Without a manager the chest still opens and closes, but gives no reward.
  if (core::SimManager* sim = core::SimManager::instance) {
    core::SimEvents::Raise(sim->events.openedLootChest, myChestType);
    switch (myChestType) {
      case kFact:
        sim->achievements.CollectedFact(at);
        break;
      case kRefill:
        sim->vitals.MaxOutStats();
        sim->hud.MakeAnnouncement("Health, Hunger, Thirst, and Energy Replenished!");
        break;
      default:
        sim->experience.GainExperience(1000, "");
        break;
    }
    sim->cameraCuts.CameraCinematicsOnPoint(at + glm::vec3(0.0f, 0.75f, 0.0f), 5.0f, 8.0f);
  }
  Invoke("CloseTreasureChest", 15.0f);
  Invoke("HideIcon", 5.0f);
}

void RandomLootChest::HideIcon() {
  if (platform::GameObject* icon = rewardIcons[static_cast<size_t>(myChestType)].Get())
    icon->SetActive(false);
  if (platform::GameObject* sparkles = sparkleParticlesObject.Get()) sparkles->SetActive(false);
}

void RandomLootChest::CloseTreasureChest() {
  if (platform::Animation* a = chestAnimtor.Get()) a->Play(closeClipName);
  active = false;
  Invoke("DisableTreasureChest", 5.0f);
}

void RandomLootChest::DisableTreasureChest() { gameObject.SetActive(false); }

}  // namespace tw::props
