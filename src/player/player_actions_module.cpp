#include "player/player_actions_module.h"

#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/pack.h"
#include "hud/alternate_actions_panel.h"
#include "hud/hud.h"
#include "hud/skill_button.h"
#include "platform/data/field_list.h"
#include "progression/achievements.h"
#include "progression/experience.h"
#include "wildlife/targeting.h"

namespace tw::player {
namespace {

void Fire(const platform::Ref<hud::SkillButton>& b, float seconds) {
  if (hud::SkillButton* button = b.Get()) button->Fire(seconds);
}

float CoolTime(const platform::Ref<hud::SkillButton>& b) {
  const hud::SkillButton* button = b.Get();
  return button ? button->coolTimeMax : 0.0f;
}

}  // namespace

void PlayerActions::SpendEnergyFor(float seconds) {
  sim.vitals.LoseEnergy();
  sim.Invoke("StopLosingEnergy", seconds);
}

void PlayerActions::Attack(float coolTime) {
  Fire(attackButtonScript, coolTime);
  SpendEnergyFor(0.1f);
}

void PlayerActions::Attack2(float coolTime) {
  Fire(attack2ButtonScript, coolTime);
  SpendEnergyFor(0.3f);
}

void PlayerActions::Attack3(float coolTime) { Fire(attack3ButtonScript, coolTime); }

void PlayerActions::Pee(float coolTime) {
  Fire(peeButtonScript, coolTime);
  SpendEnergyFor(0.3f);
}

void PlayerActions::StartAttack3() {
  loseWater = true;
  sim.vitals.LoseEnergy();
}

void PlayerActions::StopAttack3() {
  loseWater = false;
  sim.vitals.StopLosingEnergy();
}

// The family's howl comes with the pack.
void PlayerActions::Roar(float coolTime) {
  sim.targeting.MakeAllEnemiesReact();
  Fire(roarButtonScript, coolTime);
  SpendEnergyFor(0.5f);
  sim.pack.PackHowl();
}

void PlayerActions::Growl(float coolTime) {
  sim.targeting.MakeAllEnemiesReact();
  Fire(growlButtonScript, coolTime);
  SpendEnergyFor(0.5f);
}

void PlayerActions::SneakAttack() {
  sim.experience.GainExperience(100, " Sneak Attack!");
  sim.achievements.CheckAchievement(19);
}

void PlayerActions::InstaKill() {
  sim.hud.MakeAnnouncement("InstaKill!");
  sim.achievements.CheckAchievement(25);
}

void PlayerActions::SetPeeButtonDisplay(bool isShown) {
  if (hud::AlternateActionsPanel* p = sim.hud.alternateActions.Get()) p->ShowPeeButton(isShown);
}

void PlayerActions::Describe(platform::FieldList<PlayerActions>& f) {
  f.Add("attackButtonScript", &PlayerActions::attackButtonScript);
  f.Add("attack2ButtonScript", &PlayerActions::attack2ButtonScript);
  f.Add("attack3ButtonScript", &PlayerActions::attack3ButtonScript);
  f.Add("peeButtonScript", &PlayerActions::peeButtonScript);
  f.Add("roarButtonScript", &PlayerActions::roarButtonScript);
  f.Add("growlButtonScript", &PlayerActions::growlButtonScript);
}

void PlayerActions::AddMethods(core::ModuleMethods<PlayerActions>& m) {
  // A button bound by name cools down for its own length.
  m.Add("Attack", [](PlayerActions& a) { a.Attack(CoolTime(a.attackButtonScript)); });
  m.Add("Attack2", [](PlayerActions& a) { a.Attack2(CoolTime(a.attack2ButtonScript)); });
  m.Add("Attack3", [](PlayerActions& a) { a.Attack3(CoolTime(a.attack3ButtonScript)); });
  m.Add("Pee", [](PlayerActions& a) { a.Pee(CoolTime(a.peeButtonScript)); });
  m.Add("Roar", [](PlayerActions& a) { a.Roar(CoolTime(a.roarButtonScript)); });
  m.Add("Growl", [](PlayerActions& a) { a.Growl(CoolTime(a.growlButtonScript)); });
  m.Add("StartAttack3", &PlayerActions::StartAttack3);
  m.Add("StopAttack3", &PlayerActions::StopAttack3);
  m.Add("SneakAttack", &PlayerActions::SneakAttack);
  m.Add("InstaKill", &PlayerActions::InstaKill);
  m.Add("ShowPeeButton", [](PlayerActions& a) { a.SetPeeButtonDisplay(true); });
  m.Add("HidePeeButton", [](PlayerActions& a) { a.SetPeeButtonDisplay(false); });
}

}  // namespace tw::player
