/*
 * Pins the rules of growl and howl buffs: what an upgrade level is worth, what a running buff does
 * to the player's combat modifiers, how the choice is saved, and at which levels each buff opens.
 * The tests write saved values first, then make the manager read them through a restore, a reload
 * or a change of kind, and check both its state and the labels and sprites on screen. Time matters
 * here: buffs end on simulated seconds, so the running times sit just before or just after a
 * duration.
 */
#include "progression/buffs.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/save_keys.h"
#include "core/save_slots.h"
#include "core/vitals.h"
#include "platform/ui/ui_button.h"
#include "player/player_combat.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "progression/progression_fixture.h"

namespace tw::progression {
namespace {

namespace k = core::keys;
using hud::BuffKind;

// The numbers a buff may change.
struct Modifiers {
  // A snapshot taken before a buff is compared with one taken during or after it, so a modifier
  // that a buff can change belongs here and in Now(), in the same order.
  float attackDamage, attackSpeed, runSpeed, critChance;
  bool lifeSteal;
  int lifeStealStrength;
  // The defaulted comparison is exact, floats included. A buff end that left even a small rounding
  // remainder in a modifier would fail the tests that use it.
  bool operator==(const Modifiers&) const = default;
};

class BuffsTest : public test::ProgressionFixture {
 protected:
  void SetUp() override { StartGame(); }
  Buffs& B() { return Sim().buffs; }
  Modifiers Now() {
    const auto& c = Player().Combat();
    return {c.attackDamageModifier, c.attackSpeedModifier, c.runSpeedModifier,
            c.critChanceModifier,   c.lifeStealActive,     c.lifeStealEffectStrength};
  }
  // Writes to save slot 0 and changes nothing in the running manager, which sees the value at its
  // next restore. Note the order of the arguments: pack comes before kind here, while AnimalKey
  // takes kind before pack.
  void Store(std::string_view key, int value, int pack = 0, int kind = 0) {
    prefs.SetInt(k::AnimalKey(0, kind, pack, key), value);
  }
  // Asks for the state in the hierarchy, so a panel under a switched-off parent counts as not
  // shown. Find gives null for an unknown name, so the name must exist in the scene.
  bool Shown(const std::string& name) { return Find(name)->ActiveInHierarchy(); }
};

// Each level adds half a percent to the effect and one second to the duration. At level 5 that is
// 5 + 2.5 = 7.5 percent, a factor of 1.075, and 15 + 5 = 20 seconds.
TEST_F(BuffsTest, FactorPercentageAndDurationAtUpgradeLevelsZeroFiveAndTen) {
  struct Case {
    int level;
    float factor;
    const char* effectLabel;
    const char* durationLabel;
  };
  const Case cases[] = {
      {0, 1.05f, "+5%", "+15 sec"}, {5, 1.075f, "+7.5%", "+20 sec"}, {10, 1.1f, "+10%", "+25 sec"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Store(k::kBuffEffectIncreaseAmount, c.level);
    Store(k::kBuffDurationIncreaseAmount, c.level);
    B().RestoreBuffPoints();
    EXPECT_FLOAT_EQ(B().BuffFactor(), c.factor);
    EXPECT_FLOAT_EQ(B().BuffPercentage(), 5.0f + 0.5f * static_cast<float>(c.level));
    EXPECT_EQ(Text("BuffEffectAmount"), c.effectLabel);
    EXPECT_EQ(Text("BuffDurationAmount"), c.durationLabel);
    // The row has ten sprites, numbered from 0, and as many are lit as levels were bought.
    EXPECT_EQ(Lit("BuffEffectLevel", 10), c.level);
    EXPECT_EQ(Lit("BuffDurationLevel", 10), c.level);
  }
  // An upgrade costs a point and stops at 10.
  B().availableBuffPoints = 2;
  // The loop's last case left both upgrades at level 10, so both calls must be refused and the two
  // points must stay unspent.
  B().IncreaseBuffEffect();
  B().IncreaseBuffDuration();
  EXPECT_EQ(B().buffEffectIncreaseAmount, 10);
  EXPECT_EQ(B().availableBuffPoints, 2);
  // One level below the cap the purchase goes through: 9 becomes 10 and one of the two points is
  // spent. Both new values must be in the store at once, without a separate save.
  Store(k::kBuffEffectIncreaseAmount, 9);
  B().RestoreBuffPoints();
  B().availableBuffPoints = 2;
  B().IncreaseBuffEffect();
  EXPECT_EQ(B().buffEffectIncreaseAmount, 10);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kBuffEffectIncreaseAmount)), 10);
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 0, 0, k::kAvailableBuffPoints)), 1);
  EXPECT_EQ(Text("BuffPointsLabel"), "+1");
}

// With attack 4, speed 6, critical 2 and effect level 5 (B = 7.5): what each buff sets while it
// runs, and that its end puts back exactly what was there before.
TEST_F(BuffsTest, EachGrowlAndHowlChangesItsNumberAndItsEndRestoresEveryModifier) {
  // The effect is applied to a copy of the modifiers from before the start, so a field the lambda
  // leaves alone is expected to keep its old value. An empty lambda thus claims that the buff
  // touches none of the compared modifiers.
  struct Case {
    BuffKind kind;
    int index;
    std::function<void(Modifiers&)> effect;
  };
  const Case cases[] = {
      {BuffKind::Growl, 0, [](Modifiers& m) { m.attackDamage = (7.5f + 4.0f) / 100.0f + 1.0f; }},
      {BuffKind::Growl, 1, [](Modifiers& m) { m.attackSpeed = (7.5f + 6.0f) / 100.0f + 1.0f; }},
      {BuffKind::Growl, 2, [](Modifiers&) {}},  // acts through the damage rule
      {BuffKind::Growl, 3, [](Modifiers& m) { m.critChance = (7.5f + 2.0f) / 10.0f + 1.0f; }},
      {BuffKind::Growl, 4,
       [](Modifiers& m) {
         m.lifeSteal = true;
         m.lifeStealStrength = 5;
       }},
      {BuffKind::Howl, 0, [](Modifiers& m) { m.runSpeed = (7.5f + 6.0f) / 100.0f + 1.0f; }},
      {BuffKind::Howl, 1, [](Modifiers&) {}},  // the others act where they are read
      {BuffKind::Howl, 2, [](Modifiers&) {}},
      {BuffKind::Howl, 3, [](Modifiers&) {}},
      {BuffKind::Howl, 4, [](Modifiers&) {}},
  };
  // These feed the formulas above: attack 4 gives (7.5 + 4) / 100 + 1 = 1.115, and speed 6 gives
  // 1.135 for both attack speed and run speed. Critical chance divides by 10 instead of 100, so 2
  // gives 1.95.
  Store(k::kStat2EffectIncreaseAmount, 4);
  Store(k::kStat3EffectIncreaseAmount, 6);
  Store(k::kStat4EffectIncreaseAmount, 2);
  Store(k::kBuffEffectIncreaseAmount, 5);
  for (const Case& c : cases) {
    const bool growl = c.kind == BuffKind::Growl;
    SCOPED_TRACE((growl ? "growl " : "howl ") + std::to_string(c.index));
    // The stored values reach the combat modifiers through the reload. The check for 1.04, which
    // is 4 / 100 + 1, proves that they arrived before the buff starts.
    Reload();
    const Modifiers before = Now();
    EXPECT_FLOAT_EQ(before.attackDamage, 1.04f);
    growl ? B().SetGrowlBuff(c.index) : B().SetHowlBuff(c.index);
    growl ? B().ActivateGrowlBuff() : B().ActivateHowlBuff();
    Modifiers during = before;
    c.effect(during);
    const Modifiers now = Now();
    EXPECT_FLOAT_EQ(now.attackDamage, during.attackDamage);
    EXPECT_FLOAT_EQ(now.attackSpeed, during.attackSpeed);
    EXPECT_FLOAT_EQ(now.runSpeed, during.runSpeed);
    EXPECT_FLOAT_EQ(now.critChance, during.critChance);
    EXPECT_EQ(now.lifeSteal, during.lifeSteal);
    EXPECT_TRUE(growl ? B().GrowlBuffActive(c.index) : B().HowlBuffActive(c.index));
    const std::string kind = growl ? "Growl" : "Howl";
    EXPECT_TRUE(Shown("Active" + kind + "BuffPanel"));
    // Sprite names count from 1 while buff indices count from 0, so growl 0 shows "growlbuff1".
    EXPECT_EQ(SpriteOf("Active" + kind + "BuffIcon"),
              (growl ? "growlbuff" : "howlbuff") + std::to_string(c.index + 1));
    // No duration upgrade is stored, so a buff lasts 15 seconds; the extra 0.05 lets the step that
    // ends it run.
    scene->RunSeconds(15.05f);
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(B().growlBuffIsActive || B().howlBuffIsActive);
    EXPECT_FALSE(Shown("Active" + kind + "BuffPanel"));
  }
}

// The running growl and the selected growl are separate state. If the end looked at the selection,
// it would take back critical chance and leave the attack bonus on the player for good.
TEST_F(BuffsTest, AGrowlEndsByUndoingWhatItAppliedNotWhatIsSelectedAtItsEnd) {
  Store(k::kStat2EffectIncreaseAmount, 4);
  Reload();
  const Modifiers before = Now();
  B().SetGrowlBuff(0);
  B().ActivateGrowlBuff();
  B().SetGrowlBuff(3);  // chosen while the attack growl runs
  EXPECT_TRUE(B().GrowlBuffActive(0));
  EXPECT_FALSE(B().GrowlBuffActive(3));
  // Choosing a growl must not apply its effect while another one runs.
  EXPECT_FLOAT_EQ(Now().critChance, before.critChance);
  B().EndActiveGrowlBuff();
  EXPECT_EQ(Now(), before);
  // The next start takes the new choice.
  B().ActivateGrowlBuff();
  EXPECT_TRUE(B().GrowlBuffActive(3));
}

TEST_F(BuffsTest, ALowVitalEveryStepKeepsTheGrowlUntilItsDurationAfterTheLastLowStep) {
  Store(k::kStat2EffectIncreaseAmount, 4);
  Reload();
  const Modifiers before = Now();
  B().SetGrowlBuff(0);
  auto& vitals = Sim().vitals;
  vitals.hungerAmount = 0.1f;  // it falls by a fraction of a thousandth in the time below
  scene->RunSeconds(20.0f);    // longer than a buff lasts: every step restarts it
  EXPECT_TRUE(B().GrowlBuffActive(0));
  // Effect level 0 gives 5 percent, so the modifier is 1.09 however often the growl was restarted.
  // A restart that applied the bonus on top of itself would push it higher.
  EXPECT_FLOAT_EQ(Now().attackDamage, (5.0f + 4.0f) / 100.0f + 1.0f);
  vitals.hungerAmount = 1.0f;
  // Counted from the last low step, 14.9 seconds is still inside the 15 and the further 0.15 goes
  // past it. Together they pin the end to the restart, not to the first start.
  scene->RunSeconds(static_cast<float>(B().buffDurationTime) - 0.1f);
  EXPECT_TRUE(B().GrowlBuffActive(0));
  scene->RunSeconds(0.15f);
  EXPECT_FALSE(B().growlBuffIsActive);
  EXPECT_EQ(Now(), before);
  EXPECT_FALSE(Shown("ActiveGrowlBuffPanel"));
  // With none selected, a low vital only ends a running growl.
  B().ActivateGrowlBuff();
  // Growl 0 is already selected, so choosing it again clears the selection while the growl goes on
  // running.
  B().SetGrowlBuff(0);
  vitals.hungerAmount = 0.1f;
  Steps(1);
  EXPECT_FALSE(B().growlBuffIsActive);
  EXPECT_EQ(Now(), before);
}

TEST_F(BuffsTest, SelectingTheSelectedBuffAgainDeselectsItAndForgetsIt) {
  // The buttons live inside the menu and its tab, so both are switched on before anything is
  // clicked.
  Find("ProgressionMenu")->SetActive(true);
  Find("BuffsTab")->SetActive(true);
  scene->RunFrames(1);
  auto press = [&](const std::string& button) { Find(button)->GetComponent<platform::UIButton>()->Click(); };
  const std::string key = k::AnimalKey(0, 0, 0, k::kSelectedGrowlBuffIndex);
  // Button names count from 1, so button 2 selects and stores index 1.
  press("SelectGrowlBuff2Button");
  EXPECT_TRUE(B().growlBuffSelected);
  EXPECT_EQ(B().selectedGrowlBuffIndex, 1);
  EXPECT_EQ(prefs.GetInt(key), 1);
  // Choosing another buff moves the selection in one press: the old button goes dark without being
  // pressed itself.
  press("SelectGrowlBuff4Button");
  EXPECT_EQ(SpriteOf("SelectGrowlBuff4Button"), "toggleLit");
  EXPECT_EQ(SpriteOf("SelectGrowlBuff2Button"), "toggleNormal");
  press("SelectGrowlBuff4Button");
  EXPECT_FALSE(B().growlBuffSelected);
  // Deselecting removes the key instead of storing a special index, so the reload below finds no
  // choice to restore.
  EXPECT_FALSE(prefs.HasKey(key));
  EXPECT_EQ(SpriteOf("SelectGrowlBuff4Button"), "toggleNormal");
  Reload();
  EXPECT_FALSE(B().growlBuffSelected);
}

// A kind change restores over the manager of the last kind, which still holds its selection.
TEST_F(BuffsTest, TheRestoreSelectsWhatTheAnimalStoredAndNothingElse) {
  // Kind 0 has both choices, kind 1 the same growl but no howl, kind 2 nothing, and kind 3 two
  // indices outside the range of buffs.
  Store(k::kSelectedGrowlBuffIndex, 2, 0, 0);
  Store(k::kSelectedHowlBuffIndex, 1, 0, 0);
  Store(k::kSelectedGrowlBuffIndex, 2, 0, 1);
  Store(k::kSelectedGrowlBuffIndex, 7, 0, 3);  // names no buff
  Store(k::kSelectedHowlBuffIndex, -1, 0, 3);
  Reload();
  // Switches the animal without a reload, so the selection in memory is still there when the new
  // animal's values are restored over it.
  auto changeKind = [&](int kind) {
    Sim().saves.curAnimalIndex = kind;
    Sim().saves.SetupPlayerAnimal();
    scene->RunSeconds(0.2f);
  };
  EXPECT_TRUE(B().growlBuffSelected && B().howlBuffSelected);
  EXPECT_EQ(SpriteOf("SelectGrowlBuff3Button"), "toggleLit");
  changeKind(1);  // the same growl stored as the one in memory: it stays selected and stored
  // Choosing a selected buff normally deselects it and deletes its key. A restore that simply
  // chose index 2 again would therefore lose both.
  EXPECT_TRUE(B().growlBuffSelected);
  EXPECT_EQ(B().selectedGrowlBuffIndex, 2);
  EXPECT_TRUE(prefs.HasKey(k::AnimalKey(0, 1, 0, k::kSelectedGrowlBuffIndex)));
  EXPECT_FALSE(B().howlBuffSelected);  // none stored: none inherited
  changeKind(2);
  EXPECT_FALSE(B().growlBuffSelected);
  EXPECT_EQ(SpriteOf("SelectGrowlBuff3Button"), "toggleNormal");
  changeKind(3);
  EXPECT_FALSE(B().growlBuffSelected || B().howlBuffSelected);
  // An index that names no buff is ignored but left in the store as it was.
  EXPECT_EQ(prefs.GetInt(k::AnimalKey(0, 3, 0, k::kSelectedGrowlBuffIndex)), 7);
  changeKind(0);
  EXPECT_EQ(B().selectedGrowlBuffIndex, 2);
  EXPECT_EQ(B().selectedHowlBuffIndex, 1);
}

// Growl i opens at level 5 + 10i and howl i at 10 + 10i, with i from 0. Level 49 has passed 45 but
// not 50, so five growls and four howls are open.
TEST_F(BuffsTest, LevelsOpenGrowlsAndHowlsInTurnEveryFiveLevels) {
  struct Case {
    int level;
    int growls, howls;  // how many are open
  };
  for (const Case& c : {Case{4, 0, 0}, Case{5, 1, 0}, Case{10, 1, 1}, Case{49, 5, 4}, Case{50, 5, 5}}) {
    SCOPED_TRACE(c.level);
    Store(k::kWolfLevel, c.level);
    Reload();
    for (int i = 0; i < Buffs::kBuffCount; ++i) {
      const std::string n = std::to_string(i + 1);
      EXPECT_EQ(Find("GrowlBuff" + n + "Lock")->ActiveSelf(), i >= c.growls) << "growl " << i;
      EXPECT_EQ(Find("HowlBuff" + n + "Lock")->ActiveSelf(), i >= c.howls) << "howl " << i;
      EXPECT_EQ(Find("GrowlBuff" + n + "About")->GetComponent<platform::UILabel>()->IsEnabled(),
                i < c.growls);
    }
  }
}

}  // namespace
}  // namespace tw::progression
