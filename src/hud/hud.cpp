/*
 * Turns figures from the simulation into text for the stats panel, and passes announcements,
 * sounds and night-vision changes on to the panels or the audio source. UpdateStatsPanel reads the
 * current values afresh on each call, so the panel shows a change only after the next call. Panels
 * and the audio source are looked up at each use, and a request whose target is unset is dropped.
 */
#include "hud/hud.h"

#include "platform/data/field_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/sim_manager.h"
#include "core/vitals.h"
#include "hud/alternate_actions_panel.h"
#include "hud/announcement_panel.h"
#include "hud/experience_panel.h"
#include "hud/menu_panels.h"
#include "hud/stats_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/sky/sky_system.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "progression/attributes.h"
#include "progression/buffs.h"
#include "progression/experience.h"

namespace tw::hud {
std::string Hud::GetCommaString(int intAmount) {
  // The sign stays in front: "-1,234", never "-,123".
  const bool negative = intAmount < 0;
  std::string digits = std::to_string(intAmount);
  // Dropping the sign from the text, not negating the number, also works for the smallest int,
  // whose positive counterpart does not fit in an int.
  if (negative) digits.erase(0, 1);
  const std::string sign = negative ? "-" : "";
  if (digits.size() + sign.size() > 15) return {};
  if (digits.size() < 4) return sign + digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three. For 1234567 that is
    // before index 1 (six left) and index 4 (three left), giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return sign + out;
}

std::string Hud::ShortNumber(float value) {
  char buf[32];
  // Enough digits to tell every float apart, then drop what adds nothing.
  // No exponent form while plain digits can still say it: 10 is "10", not "1e+01".
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    // Stops at the first text that reads back as the same float: 12.5 fails at one and two digits
    // and stops at "12.5". Nine digits identify any float, so an exponent is accepted there. NaN
    // never compares equal, so it runs through the loop and keeps the last text.
    if (std::strtof(buf, nullptr) == value && (std::strchr(buf, 'e') == nullptr || precision == 9)) break;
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
  // Growl buff 3 adds 5 plus half the effect amount to attribute 4. With s4 = 10 and e = 10, c is
  // 20 and the first percentage is (20 / 10 + 1) * 5 = "%15"; the second uses s4 alone and reads
  // "%10".
  const float c = buffs.GrowlBuffActive(3) ? s4 + 5.0f + 0.5f * e : s4;
  // The entries are positional, so their order has to match what StatsPanel expects. Attack damage
  // reads 0 while there is no current player.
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
  if (AnnouncementPanel* p = announcements.Get()) p->LookUpTweens();
  // The experience panel is reached through sim.experience; each lookup runs even if the other
  // panel is unset.
  if (ExperiencePanel* p = sim.experience.panel.Get()) p->LookUpGainTweens();
}

void Hud::MakeAnnouncement(const std::string& announceText) {
  if (AnnouncementPanel* p = announcements.Get()) p->Show(announceText);
}

void Hud::PlayOnce(const std::string& clip) {
  if (clip.empty()) return;
  platform::AudioSource* source = twoDimensionAudioSource.Get();
  if (!source) return;
  // The clip is searched for in the audio system of the source's own scene, so the source is
  // needed first. A name that is not found plays nothing.
  if (auto found = platform::AudioSystem::Of(source->scene).FindClip(clip)) source->PlayOneShot(found);
}

void Hud::WatchForNightfall() {
  if (platform::SkySystem* sky = sim.sky.Get()) {
    // The handlers are given by name, so these strings have to match the names registered in
    // AddMethods; renaming one means changing both places.
    sky->sunset.Add(sim, "ShowNightVisionButton");
    sky->sunrise.Add(sim, "HideNightVisionButton");
  }
}

void Hud::ShowNightVisionButton() {
  if (AlternateActionsPanel* p = alternateActions.Get()) p->ShowNightVisionButton();
}

void Hud::HideNightVisionButton() {
  if (AlternateActionsPanel* p = alternateActions.Get()) p->HideNightVisionButton();
}

void Hud::ToggleHUDPanel() {}

void Hud::Describe(platform::FieldList<Hud>& f) {
  f.Add("menus", &Hud::menus);
  f.Add("statsPanel", &Hud::statsPanel);
  f.Add("announcements", &Hud::announcements);
  f.Add("alternateActions", &Hud::alternateActions);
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
