#include "props/loot_chests.h"

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "platform/data/field_list.h"

namespace tw::props {

void LootChests::Describe(platform::FieldList<LootChests>& f) {
  f.Add("randomChestPrefab", &LootChests::randomChestPrefab);
}

void LootChests::GetRandomChest(const glm::vec3& chestPos) {
  // The copy is made asleep at the origin: left awake there, it would count as placed and no
  // spawner could ever put it down.
  if (!randomChestObject) randomChestObject = sim.PrepareTemplate(randomChestPrefab);
  platform::GameObject* chest = randomChestObject.Get();
  if (!chest || chest->ActiveSelf()) return;
  glm::vec3 hit;
  if (!sim.GroundRay(chestPos, 300.0f, static_cast<uint32_t>(sim.saves.newMask), hit)) return;
  chest->transform.SetPosition(hit);
  chest->SetActive(true);
}

}  // namespace tw::props
