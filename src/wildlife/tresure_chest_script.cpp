/*
 * Runs the chest's cycle around the boss fight. The player entering the trigger wakes the
 * spawner's bosses and sets active, which blocks further triggers until the chest closes or
 * BossDeactivated clears it. Opening schedules the closing by name.
 */
#include "wildlife/tresure_chest_script.h"

#include "platform/animation/animation.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "wildlife/clip_entry.h"
#include "wildlife/proximity_enemy_spawner.h"

namespace tw::wildlife {

namespace {
// The chest stays open this long for the player to loot it.
constexpr float kOpenSeconds = 300.0f;
}  // namespace

void TresureChestScript::Describe(platform::FieldList<TresureChestScript>& f) {
  f.Add("chestAnimtor", &TresureChestScript::chestAnimtor);
  f.Add("openClipName", &TresureChestScript::openClipName);
  f.Add("closeClipName", &TresureChestScript::closeClipName);
  f.Add("mySpawnerToActivate", &TresureChestScript::mySpawnerToActivate);
}

const platform::MethodTable& TresureChestScript::Methods() const {
  // Built once and shared by all chests. The name must match the string given to Invoke and
  // CancelInvoke.
  static const platform::MethodTable table(
      [](platform::MethodTable& t) { t.Add("CloseTreasureChest", &TresureChestScript::CloseTreasureChest); });
  return table;
}

void TresureChestScript::Awake() {
  // An assigned animation is used as it is, without adding the clips.
  if (chestAnimtor) return;
  auto* a = gameObject.GetComponent<platform::Animation>();
  if (!a) a = &gameObject.AddComponent<platform::Animation>();
  ClipEntry::AddMissing(*a, {{openClipName, 1.0f, false}, {closeClipName, 1.0f, false}});
  chestAnimtor = a;
}

void TresureChestScript::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject.CompareTag("Player") && !active) ActivateBosses();
}

void TresureChestScript::ActivateBosses() {
  if (ProximityEnemySpawner* s = mySpawnerToActivate.Get()) s->BossActivated();
  // Set even when no spawner is assigned.
  active = true;
}

void TresureChestScript::OpenTreasureChest() {
  if (platform::Animation* a = chestAnimtor.Get()) a->Play(openClipName);
  // Opening again restarts the wait: opened at 0 and 200 seconds, the chest closes at 500.
  CancelInvoke("CloseTreasureChest");
  Invoke("CloseTreasureChest", kOpenSeconds);
}

void TresureChestScript::CloseTreasureChest() {
  if (platform::Animation* a = chestAnimtor.Get()) a->Play(closeClipName);
  active = false;
}

}  // namespace tw::wildlife
