/*
 * Connects the player's actions with the HUD's skill buttons, the vitals and the other parts of
 * the simulation manager. Code that calls an action directly passes its own cooldown length, while
 * the names registered in AddMethods look the length up on the button; both ways end in the same
 * methods. A timed action starts its button's cooldown and opens a short spell of energy loss that
 * a delayed call closes. The held action leaves its loss open until a separate stop arrives.
 */
#include "player/player_actions_module.h"

#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/pack.h"
#include "hud/alternate_actions_panel.h"
#include "hud/hud.h"
#include "hud/skill_buttons.h"
#include "platform/data/field_list.h"
#include "progression/achievements.h"
#include "progression/experience.h"
#include "wildlife/targeting.h"

namespace tw::player {
namespace {

using Buttons = hud::SkillButtons;

// A button bound by name cools down for its own length.
float CoolTime(const PlayerActions& a, Buttons::Which button) {
  // With no buttons bound the length is 0, and the action still runs with its energy cost and side
  // effects.
  const Buttons* b = a.buttons.Get();
  return b ? b->CoolTime(button) : 0.0f;
}

// Starts the cooldown of one of the buttons.
void Fire(PlayerActions& a, Buttons::Which button, float seconds) {
  if (Buttons* b = a.buttons.Get()) b->Fire(button, seconds);
}

}  // namespace

// The stop is scheduled by method name on the manager, so the string must match a name registered
// there. A bite passes 0.1 and drains for a tenth of a second, a roar 0.5.
void PlayerActions::SpendEnergyFor(float seconds) {
  sim.vitals.LoseEnergy();
  sim.Invoke("StopLosingEnergy", seconds);
}

void PlayerActions::Attack(float coolTime) {
  Fire(*this, &Buttons::attackButtonScript, coolTime);
  SpendEnergyFor(0.1f);
}

void PlayerActions::Attack2(float coolTime) {
  Fire(*this, &Buttons::attack2ButtonScript, coolTime);
  SpendEnergyFor(0.3f);
}

// Costs no energy by itself; the drain of the held form is run by StartAttack3 and StopAttack3.
void PlayerActions::Attack3(float coolTime) { Fire(*this, &Buttons::attack3ButtonScript, coolTime); }

void PlayerActions::Pee(float coolTime) {
  Fire(*this, &Buttons::peeButtonScript, coolTime);
  SpendEnergyFor(0.3f);
}

// Sets no timer, so thirst and energy loss go on until StopAttack3 is called; the two belong in
// pairs.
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
  Fire(*this, &Buttons::roarButtonScript, coolTime);
  SpendEnergyFor(0.5f);
  sim.pack.PackHowl();
}

void PlayerActions::Growl(float coolTime) {
  sim.targeting.MakeAllEnemiesReact();
  Fire(*this, &Buttons::growlButtonScript, coolTime);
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
  // Without a panel the request is dropped, not remembered for later.
  if (hud::AlternateActionsPanel* p = sim.hud.alternateActions.Get()) p->ShowPeeButton(isShown);
}

void PlayerActions::Describe(platform::FieldList<PlayerActions>& f) {
  f.Add("buttons", &PlayerActions::buttons);
}

void PlayerActions::AddMethods(core::ModuleMethods<PlayerActions>& m) {
  // The registered form takes no argument, so the lambda reads the cooldown at the moment of the
  // call and follows whatever the button then holds.
  m.Add("Attack", [](PlayerActions& a) { a.Attack(CoolTime(a, &Buttons::attackButtonScript)); });
  m.Add("Attack2", [](PlayerActions& a) { a.Attack2(CoolTime(a, &Buttons::attack2ButtonScript)); });
  m.Add("Attack3", [](PlayerActions& a) { a.Attack3(CoolTime(a, &Buttons::attack3ButtonScript)); });
  m.Add("Pee", [](PlayerActions& a) { a.Pee(CoolTime(a, &Buttons::peeButtonScript)); });
  m.Add("Roar", [](PlayerActions& a) { a.Roar(CoolTime(a, &Buttons::roarButtonScript)); });
  m.Add("Growl", [](PlayerActions& a) { a.Growl(CoolTime(a, &Buttons::growlButtonScript)); });
  m.Add("StartAttack3", &PlayerActions::StartAttack3);
  m.Add("StopAttack3", &PlayerActions::StopAttack3);
  m.Add("SneakAttack", &PlayerActions::SneakAttack);
  m.Add("InstaKill", &PlayerActions::InstaKill);
  m.Add("ShowPeeButton", [](PlayerActions& a) { a.SetPeeButtonDisplay(true); });
  m.Add("HidePeeButton", [](PlayerActions& a) { a.SetPeeButtonDisplay(false); });
}

}  // namespace tw::player
