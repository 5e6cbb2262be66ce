/*
 * Checks StatusEffects, which holds a fighter's stun, slow, freeze, paralysis and poison and times
 * them with delayed calls on the fighter. The fighter passes in itself and the names of its
 * methods; when a clock runs out, the named method is called and ends the state. The tests run the
 * scene's clock and compare flags, health and calls still waiting. The last test covers how a hit
 * finds its target from a limb.
 */
#include "combat/status_effects.h"

#include <gtest/gtest.h>

#include "combat/combat_target.h"
#include "combat/hit.h"
#include "platform/scene/scene.h"

namespace tw::combat {
namespace {

// A fighter that keeps its states in StatusEffects and counts what its clocks call.
class Fighter : public platform::Component, public CombatTarget {
 public:
  // These names must match the ones registered in Methods(), because a delayed call finds its
  // method by text.
  StatusEffects effects{*this,
                        {"EndStun", "EndSlow", "EndFreeze", "EndParalysis", "PoisonTick", "EndPoison"}};
  int health = 1000;
  Hit last;

  const platform::MethodTable& Methods() const override {
    // Built once and shared by all fighters, which works because the entries are member pointers
    // not tied to one object.
    static const platform::MethodTable table([](platform::MethodTable& t) {
      t.Add("EndStun", &Fighter::EndStun);
      t.Add("EndSlow", &Fighter::EndSlow);
      t.Add("EndFreeze", &Fighter::EndFreeze);
      t.Add("EndParalysis", &Fighter::EndParalysis);
      t.Add("PoisonTick", &Fighter::PoisonTick);
      t.Add("EndPoison", &Fighter::EndPoison);
    });
    return table;
  }
  bool TakeHit(const Hit& hit) override {
    last = hit;
    health -= hit.damage;
    return true;
  }
  void EndStun() { effects.stunned = false; }
  void EndSlow() { effects.EndSlow(); }
  void EndFreeze() { effects.Unfreeze(); }
  void EndParalysis() { effects.Unparalyse(); }
  void PoisonTick() {
    if (effects.isPoisoned) health -= effects.bleedDamage;
  }
  void EndPoison() { effects.EndPoison(); }
};

class StatusEffectsTest : public ::testing::Test {
 protected:
  platform::Scene scene;
  // Declared after the scene, which has to exist before it can create the object.
  Fighter& fighter = scene.CreateObject("Fighter").AddComponent<Fighter>();
};

TEST_F(StatusEffectsTest, AStunStartsOverWhileAHoldDoesNotStack) {
  fighter.effects.Stun(1.0f);
  EXPECT_TRUE(fighter.effects.Freeze(1.0f));
  scene.RunSeconds(0.6f);
  fighter.effects.Stun(1.0f);
  EXPECT_FALSE(fighter.effects.Freeze(1.0f));  // already frozen: the first clock stands
  scene.RunSeconds(0.6f);
  // Now at 1.2 s. The stun was started again at 0.6 s and lasts until 1.6 s; the freeze refused
  // its second start and ended at 1.0 s.
  EXPECT_TRUE(fighter.effects.stunned);
  EXPECT_FALSE(fighter.effects.isFrozen);
  scene.RunSeconds(0.6f);
  EXPECT_FALSE(fighter.effects.stunned);
}

TEST_F(StatusEffectsTest, EachHoldEndsOnItsOwnClockAndOnlyOnce) {
  // Member pointers let the same steps run for slow, freeze and paralysis.
  struct Case {
    bool (StatusEffects::*start)(float);
    bool (StatusEffects::*end)();
    bool StatusEffects::*flag;
  };
  for (const Case& c :
       {Case{&StatusEffects::Slow, &StatusEffects::EndSlow, &StatusEffects::isSlowed},
        Case{&StatusEffects::Freeze, &StatusEffects::Unfreeze, &StatusEffects::isFrozen},
        Case{&StatusEffects::Paralyse, &StatusEffects::Unparalyse, &StatusEffects::isParalyzed}}) {
    StatusEffects& e = fighter.effects;
    EXPECT_TRUE((e.*c.start)(3.0f));
    EXPECT_FALSE((e.*c.start)(3.0f));
    scene.RunSeconds(2.9f);
    EXPECT_TRUE(e.*c.flag);
    scene.RunSeconds(0.2f);
    EXPECT_FALSE(e.*c.flag);
    // The clock has already ended the hold, so ending it by hand reports that there was nothing to
    // end.
    EXPECT_FALSE((e.*c.end)());
    EXPECT_FALSE(fighter.IsInvoking());
  }
}

TEST_F(StatusEffectsTest, PoisonBleedsAHundredthOfTheBiteEachTickAndANewDoseStartsOver) {
  struct Case {
    int bite;
    int bleed;
  };
  // A hundredth of 50 rounds down to 0 but is raised to 1, 250 gives 2, and 90000 would give 900
  // but stops at 200.
  for (const Case& c : {Case{50, 1}, Case{250, 2}, Case{90000, 200}}) {
    fighter.health = 1000;
    fighter.effects.Poison(c.bite, 0.4f, 4.0f);
    EXPECT_EQ(fighter.effects.bleedDamage, c.bleed);
    // Ticks fall at 0.4, 0.8, 1.2, 1.6 and 2.0 s; the first comes one interval after the bite.
    scene.RunSeconds(2.1f);  // five ticks
    fighter.effects.Poison(c.bite, 0.4f, 4.0f);
    // The new dose ticks from 0.4 to 3.6 s of its own time. The first dose would have worn off at
    // 4.0 s, yet the poison is still on at 6.0 s.
    scene.RunSeconds(3.9f);  // nine more
    EXPECT_TRUE(fighter.effects.isPoisoned);
    scene.RunSeconds(0.3f);  // and it wears off
    EXPECT_FALSE(fighter.effects.isPoisoned);
    // The fighter's health has no floor: the largest bite leaves 1000 - 14 * 200 = -1800.
    EXPECT_EQ(fighter.health, 1000 - 14 * c.bleed) << c.bite;
    EXPECT_FALSE(fighter.IsInvoking());
  }
}

TEST_F(StatusEffectsTest, TheOwnersCancelAllStopsTheClocksAndLeavesTheStates) {
  fighter.effects.Stun(1.0f);
  fighter.effects.Poison(100, 0.4f, 4.0f);
  // This also drops the calls that would have ended the states, so they stay on until something
  // clears them directly, as ReleaseHolds does for the stun below.
  fighter.CancelInvoke();
  scene.RunSeconds(5.0f);
  EXPECT_TRUE(fighter.effects.stunned);
  EXPECT_TRUE(fighter.effects.isPoisoned);
  EXPECT_EQ(fighter.health, 1000);
  fighter.effects.ReleaseHolds();
  EXPECT_FALSE(fighter.effects.stunned);
}

TEST(CombatTargetTest, AHitOnALimbReachesItsBodyAndAnObjectWithoutATargetTakesNone) {
  platform::Scene scene;
  platform::GameObject& body = scene.CreateObject("Body");
  platform::GameObject& limb = scene.CreateObject("Limb", &body.transform);
  Fighter& fighter = body.AddComponent<Fighter>();
  // Of looks for a target on the limb itself, while OfBody also finds the one on its parent.
  EXPECT_EQ(CombatTarget::Of(limb), nullptr);
  CombatTarget* target = CombatTarget::OfBody(limb);
  ASSERT_EQ(target, &fighter);
  EXPECT_EQ(CombatTarget::AsComponent(target), &fighter);
  Hit bite;
  bite.damage = 7;
  bite.attacker = &limb;
  EXPECT_TRUE(target->TakeHit(bite));
  EXPECT_EQ(fighter.health, 993);
  EXPECT_EQ(fighter.last.attacker, &limb);
}

}  // namespace
}  // namespace tw::combat
