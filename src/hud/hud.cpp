#include "hud/hud.h"

#include "platform/data/field_list.h"

#include <cstdio>
#include <cstdlib>

#include "core/sim_manager.h"
#include "core/vitals.h"
#include "hud/experience_panel.h"
#include "hud/stats_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/renderer.h"
#include "platform/sky/sky_system.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween_alpha.h"
#include "platform/ui/ui_tween_position.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"

namespace tw::hud {
namespace {

void SetText(const platform::Ref<platform::UILabel>& label, const std::string& text) {
  if (platform::UILabel* l = label.Get()) l->text = text;
}

}  // namespace

std::string Hud::GetCommaString(int intAmount) {
  // The sign stays in front: "-1,234", never "-,123".
  const bool negative = intAmount < 0;
  std::string digits = std::to_string(intAmount);
  if (negative) digits.erase(0, 1);
  const std::string sign = negative ? "-" : "";
  if (digits.size() + sign.size() > 15) return {};
  if (digits.size() < 4) return sign + digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return sign + out;
}

std::string Hud::ShortNumber(float value) {
  char buf[32];
  // Enough digits to tell every float apart, then drop what adds nothing.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

void Hud::UpdateStatsPanel() {
  const auto& vitals = sim.vitals;
  const auto& buffs = sim.buffs;
  const float s2 = static_cast<float>(sim.attributes.CurrentStat(2));
  const float s3 = static_cast<float>(sim.attributes.CurrentStat(3));
  const float s4 = static_cast<float>(sim.attributes.CurrentStat(4));
  const float e = static_cast<float>(buffs.buffEffectIncreaseAmount);
  StatsPanel* panel = statsPanel.Get();
  if (!panel) return;
  const player::PlayerController* p = sim.curPlayer.Get();
  const float c = buffs.GrowlBuffActive(3) ? s4 + 5.0f + 0.5f * e : s4;
  panel->Show({std::to_string(sim.experience.curLevel),
               GetCommaString(vitals.curHealth) + "/" + GetCommaString(vitals.maxHealth),
               GetCommaString(sim.experience.curExperience) + "/" +
                   GetCommaString(sim.experience.experienceToNextLevel),
               std::to_string(p ? p->Combat().attackDamage : 0), "%" + ShortNumber((c / 10.0f + 1.0f) * 5.0f),
               "%" + ShortNumber((s4 / 10.0f + 1.0f) * 5.0f),
               "%" + ShortNumber(buffs.GrowlBuffActive(2) ? s2 + 5.0f + 0.5f * e : s2),
               "%" + ShortNumber(s3)});
}

void Hud::LookUpAnnouncementTweens() {
  if (platform::UILabel* l = announcementLabel.Get()) {
    announcementAlphaTween = l->gameObject.GetComponent<platform::UITweenAlpha>();
    announcementPositionTween = l->gameObject.GetComponent<platform::UITweenPosition>();
  }
  if (ExperiencePanel* p = sim.experience.panel.Get()) p->LookUpGainTweens();
}

void Hud::MakeAnnouncement(const std::string& announceText) {
  SetText(announcementLabel, announceText);
  if (platform::UITweenAlpha* t = announcementAlphaTween.Get()) {
    t->PlayForward();
    t->ResetToBeginning();
  }
  if (platform::UITweenPosition* t = announcementPositionTween.Get()) {
    t->PlayForward();
    t->ResetToBeginning();
  }
}

void Hud::PlayOnce(const std::string& clip) {
  if (clip.empty()) return;
  platform::AudioSource* source = twoDimensionAudioSource.Get();
  if (!source) return;
  if (auto found = platform::AudioSystem::Of(source->scene).FindClip(clip)) source->PlayOneShot(found);
}

void Hud::WatchForNightfall() {
  if (platform::SkySystem* sky = sim.sky.Get()) {
    sky->sunset.Add(sim, "ShowNightVisionButton");
    sky->sunrise.Add(sim, "HideNightVisionButton");
  }
}

void Hud::ShowNightVisionButton() {
  if (platform::GameObject* b = nightVisionButton.Get()) b->SetActive(true);
  if (platform::UIGrid* g = alternatActionsGrid.Get()) g->Reposition();
}

void Hud::HideNightVisionButton() {
  if (platform::GameObject* b = nightVisionButton.Get()) b->SetActive(false);
  if (platform::Renderer* r = nightVisionMesh.Get()) r->SetEnabled(false);
}

void Hud::ToggleHUDPanel() {}

void Hud::Describe(platform::FieldList<Hud>& f) {
  f.Add("hudPanel", &Hud::hudPanel);
  f.Add("resetPromptPanel", &Hud::resetPromptPanel);
  f.Add("keyboardPanel", &Hud::keyboardPanel);
  f.Add("statsPanel", &Hud::statsPanel);
  f.Add("announcementLabel", &Hud::announcementLabel);
  f.Add("nameLabels", &Hud::nameLabels);
  f.Add("customizationNameLabel", &Hud::customizationNameLabel);
  f.Add("keyboardDisplayLabel", &Hud::keyboardDisplayLabel);
  f.Add("savedGameLabels", &Hud::savedGameLabels);
  f.Add("nightVisionButton", &Hud::nightVisionButton);
  f.Add("nightVisionMesh", &Hud::nightVisionMesh);
  f.Add("alternatActionsGrid", &Hud::alternatActionsGrid);
  f.Add("twoDimensionAudioSource", &Hud::twoDimensionAudioSource);
  f.Add("uiClickSound", &Hud::uiClickSound);
}

void Hud::AddMethods(core::ModuleMethods<Hud>& m) {
  m.Add("UpdateStatsPanel", &Hud::UpdateStatsPanel);
  m.Add("ToggleHUDPanel", &Hud::ToggleHUDPanel);
  m.Add("ShowNightVisionButton", &Hud::ShowNightVisionButton);
  m.Add("HideNightVisionButton", &Hud::HideNightVisionButton);
}

}  // namespace tw::hud
