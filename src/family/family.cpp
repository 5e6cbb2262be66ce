#include "family/family.h"

#include "platform/data/field_list.h"

#include <cmath>

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "family/mate_aggressive_script.h"
#include "platform/ui/ui_slider.h"
#include "player/player_controller.h"
#include "progression/attributes.h"

namespace tw::family {

void Family::ShowBondPanel() {
  if (isBonding) return;
  isBonding = true;
  bondCompletion = 0;
  curBondAmount = 0.0f;
}

void Family::HideBondPanel() { isBonding = false; }

bool Family::HasMember(int slot) const {
  return slot >= 0 && slot < 5 && mateAnimals[static_cast<size_t>(slot)].Get() != nullptr;
}

std::string Family::TextureFor(int kind, int colorIndex) const {
  if (kind < 0 || static_cast<size_t>(kind) >= animalColorStuff.size()) return {};
  const auto& colors = animalColorStuff[static_cast<size_t>(kind)].alternateAdultColors;
  if (colorIndex < 0 || static_cast<size_t>(colorIndex) >= colors.size()) return {};
  return colors[static_cast<size_t>(colorIndex)];
}

std::string Family::MaterialFor(int kind, int slot) const {
  if (kind < 0 || static_cast<size_t>(kind) >= animalColorStuff.size()) return {};
  const auto& mats = animalColorStuff[static_cast<size_t>(kind)].mateMaterials;
  if (slot < 0 || static_cast<size_t>(slot) >= mats.size()) return {};
  return mats[static_cast<size_t>(slot)];
}

void Family::UpdateMateHealthSliders() {
  for (size_t s = 0; s < 5; ++s) {
    if (platform::UISlider* slider = mateHealthSlider[s].Get()) {
      slider->SetValue(mateMaxHealth[s] > 0
                           ? static_cast<float>(mateCurrentHealth[s]) / static_cast<float>(mateMaxHealth[s])
                           : 0.0f);
    }
  }
}

void Family::StepBondDecay() {
  if (isBonding && curBondAmount > 0.0f) curBondAmount += -0.002f * static_cast<float>(bondCompletion + 1);
}

void Family::RestoreMemberHealth() {
  const auto& attributes = sim.attributes;
  for (int i = 0; i < 5; ++i) {
    const auto slot = static_cast<size_t>(i);
    platform::GameObject* member = mateAnimals[slot].Get();
    if (!member) continue;
    const auto p = static_cast<size_t>(sim.saves.packIndexOrganization[slot + 1]);
    const float s1 = static_cast<float>(attributes.stat_1_EffectIncreaseAmount[p]);
    const float level = static_cast<float>(mateCurrentLevel[slot]);
    mateMaxHealth[slot] =
        static_cast<int>(std::ceil((s1 / 10.0f + 1.0f) * 200.0f * ((level - 1.0f) / 5.0f + 1.0f)));
    mateCurrentHealth[slot] = mateMaxHealth[slot];
    if (auto* fight = member->GetComponent<MateAggressiveScript>()) {
      fight->UpdateStatBoosters(
          attributes.stat_1_EffectIncreaseAmount[p], attributes.stat_2_EffectIncreaseAmount[p],
          attributes.stat_3_EffectIncreaseAmount[p], attributes.stat_4_EffectIncreaseAmount[p]);
    }
  }
}

void Family::HealHurtMembers(float fraction) {
  for (size_t s = 0; s < 5; ++s) {
    if (!HasMember(static_cast<int>(s))) continue;
    if (mateCurrentHealth[s] < mateMaxHealth[s]) {
      mateCurrentHealth[s] += static_cast<int>(fraction * static_cast<float>(mateMaxHealth[s]));
    }
  }
}

void ColorStuff::Describe(platform::FieldList<ColorStuff>& f) {
  f.Add("alternateAdultColors", &ColorStuff::alternateAdultColors);
  f.Add("mateMaterials", &ColorStuff::mateMaterials);
}

void Family::Describe(platform::FieldList<Family>& f) {
  f.Add("matePrefabs", &Family::matePrefabs);
  f.Add("animalColorStuff", &Family::animalColorStuff);
  f.Add("mateEmptyPanels", &Family::mateEmptyPanels);
  f.Add("mateFilledPanels", &Family::mateFilledPanels);
  f.Add("mateEggPanels", &Family::mateEggPanels);
  f.Add("mateActionsPanels", &Family::mateActionsPanels);
  f.Add("mateReleasePanels", &Family::mateReleasePanels);
  f.Add("mateBreedButtons", &Family::mateBreedButtons);
  f.Add("mateHatchButtons", &Family::mateHatchButtons);
  f.Add("mateHealthSlider", &Family::mateHealthSlider);
}

platform::GameObject* Family::GetClosestPackMember(const glm::vec3& targetObjectPosition) const {
  player::PlayerController* p = sim.curPlayer.Get();
  platform::GameObject* closest = p ? &p->gameObject : nullptr;
  float best = closest ? glm::distance(closest->transform.Position(), targetObjectPosition) : 0.0f;
  for (size_t s = 0; s < mateAnimals.size(); ++s) {
    platform::GameObject* m = mateAnimals[s].Get();
    if (!m || !mateIsFollowing[s] || !mateAliveStatus[s] || mateCurrentLevel[s] <= 4) continue;
    float d = glm::distance(m->transform.Position(), targetObjectPosition);
    if (!closest || d < best) {
      closest = m;
      best = d;
    }
  }
  return closest;
}

}  // namespace tw::family
