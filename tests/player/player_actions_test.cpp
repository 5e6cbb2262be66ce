/*
 * Plays out the player's actions on a started game: bites, the pounce, meals, rage, the contact
 * detectors and the remaining buttons. Most tests call an operation directly, let game time pass
 * where a cooldown or meter needs it, and read the result from the player's combat, feeding and
 * locomotion state and from the game's vitals and experience. The fixture first fixes damage,
 * energy and the random chances, so that the expected numbers are exact. Contacts are made by
 * calling the trigger methods by hand, with no need for bodies to really meet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/vitals.h"
#include "hud/skill_button.h"
#include "hud/skill_buttons.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "player/player_actions_module.h"
#include "player/player_attack_detect_script.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "support/sim_fixture.h"
#include "wildlife/enemy_aggressive_script.h"

namespace tw::player {
namespace {

using Fight = wildlife::EnemyAggressiveScript;

// A started game whose player (kind 0, level 1) has full energy and no random criticals, and
// wild animals made of a fight behaviour alone.
class PlayerActionsTest : public test::SimFixture {
 protected:
  // Runs after StartGame, which supplies the player and sim used here. The damage of 7 is the base
  // for the numbers below: 7 for a plain bite, 21 for a critical, 31 for a partial pounce. With
  // either chance above zero those checks would fail now and then.
  void SetUp() override {
    StartGame();
    player->Combat().critChanceModifier = 0.0f;
    player->Combat().dodgeChanceModifier = 0.0f;
    player->Combat().attackDamage = 7;
    sim->vitals.energyAmount = 1.0f;
  }

  // The eaten level counts the bites still left in the carcass, three here. The animal also gets
  // one pounce spot and a zoom object, which the pounce tests rely on. The scene owns the objects,
  // so the returned reference lasts as long as the scene does.
  Fight& MakeAnimal(const std::string& name, int health = 100) {
    platform::GameObject& o = scene->CreateObject(name);
    o.tag = "Enemy";
    o.AddComponent<platform::Rigidbody>();
    Fight& f = o.AddComponent<Fight>();
    f.maxHealth = f.curHealth = health;
    f.maxEatLevel = f.eatenLevel = 3;
    f.pounceTargets.push_back(scene->CreateObject(name + "PounceSpot"));
    f.camZoomPosition = scene->CreateObject(name + "Zoom");
    return f;
  }

  // A carcass within reach of the eat sphere.
  Fight& MakeCarcass() {
    // Death is written straight into the fields, so no killing bite runs and no reward or lock-on
    // from it disturbs the checks. ShowEatAction then makes it the object to eat, which otherwise
    // takes a contact with the eat detector.
    Fight& f = MakeAnimal("Carcass");
    f.curHealth = 0;
    f.dead = true;
    player->ShowEatAction(f.gameObject);
    return f;
  }

  // The button is not connected to anything yet; a test that needs it puts it in the matching slot
  // of playerActions.buttons.
  hud::SkillButton& Button(const std::string& name) {
    return scene->CreateObject(name).AddComponent<hud::SkillButton>();
  }
};

// ---- bites ----

struct BiteCase {
  const char* name;
  bool forceCrit;
  int lifeSteal;  // strength; < 0 for off
  bool oneHitWonder;
  // Given as a positive loss of the target, while healthGained is what the player gets back.
  int healthLost;
  int healthGained;
  bool lockedOn;
  bool carrying;
};

class PlayerBiteTest : public PlayerActionsTest, public ::testing::WithParamInterface<BiteCase> {};

// Each case is a single bite, judged by the difference it makes to both healths. A target that
// survives is locked on to; one killed outright by oneHitWonder is picked up instead, so the two
// flags are never both expected.
TEST_P(PlayerBiteTest, BiteDealsDamageStealsLifeAndLocksOrGrabs) {
  const BiteCase& c = GetParam();
  // The 40 health of the one-hit animal is more than even a critical bite of 21 takes, so losing
  // all of it can only come from the one-hit rule.
  Fight& f = MakeAnimal("Prey", c.oneHitWonder ? 40 : 100);
  f.oneHitWonder = c.oneHitWonder;
  player->Combat().forceCrit = c.forceCrit;
  // A case value of -1 becomes (false, 0) and 10 becomes (true, 10), so a negative strength never
  // reaches the player.
  player->SetLifeSteal(c.lifeSteal >= 0, std::max(c.lifeSteal, 0));
  const int healthBefore = sim->vitals.curHealth;
  const int before = f.curHealth;
  player->BiteEnemy(f.gameObject);
  EXPECT_EQ(before - f.curHealth, c.healthLost);
  EXPECT_EQ(sim->vitals.curHealth - healthBefore, c.healthGained);
  EXPECT_EQ(player->Combat().lockedOnEnemy, c.lockedOn);
  EXPECT_EQ(player->Feeding().carryingPrey, c.carrying);
  EXPECT_FALSE(player->Combat().forceCrit);  // cleared after every bite of a live target
}

INSTANTIATE_TEST_SUITE_P(PlayerController, PlayerBiteTest,
                         ::testing::Values(BiteCase{"plain", false, -1, false, 7, 0, true, false},
                                           BiteCase{"critical", true, -1, false, 21, 0, true, false},
                                           // (0.05 + 10 × 0.005) × 21 = 2.1 → 2
                                           BiteCase{"criticalLifeSteal", true, 10, false, 21, 2, true, false},
                                           BiteCase{"oneHitGrab", false, -1, true, 40, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order matters: the carcass grabbed by the first bite is what the bite on the dead boss has
// to let go.
TEST_F(PlayerActionsTest, BitingADeadAnimalGrabsItUnlessABossOrSomethingIsHeld) {
  Fight& carcass = MakeAnimal("Carcass");
  carcass.dead = true;
  player->BiteEnemy(carcass.gameObject);
  EXPECT_TRUE(player->Feeding().carryingPrey);
  EXPECT_EQ(player->Feeding().curPrey.Get(), &carcass.gameObject);
  EXPECT_TRUE(carcass.gameObject.GetComponent<platform::Rigidbody>()->isKinematic);

  // A dead boss releases what is held instead of being grabbed.
  Fight& boss = MakeAnimal("Boss");
  boss.dead = true;
  boss.isBoss = true;
  player->BiteEnemy(boss.gameObject);
  EXPECT_FALSE(player->Feeding().carryingPrey);
  EXPECT_FALSE(player->Feeding().curPrey);
  // Letting go undoes the whole grab: the body is moved by physics again and no longer hangs under
  // the player. If either were left behind, the dropped carcass would freeze in the water or keep
  // following.
  EXPECT_FALSE(carcass.gameObject.GetComponent<platform::Rigidbody>()->isKinematic);
  EXPECT_EQ(carcass.transform.Parent(), nullptr);
}

TEST_F(PlayerActionsTest, BiteButtonWhileCarryingOnlyDropsThePrey) {
  Fight& carcass = MakeAnimal("Carcass");
  carcass.dead = true;
  player->GrabPrey(carcass.gameObject, false, 3);
  ASSERT_TRUE(player->Feeding().carryingPrey);
  player->Attack();
  EXPECT_FALSE(player->Feeding().carryingPrey);
  EXPECT_TRUE(player->Combat().canAttack);  // no bite, no cooldown
  // No delayed call is pending either, so the bite button works again at once after a drop.
  EXPECT_FALSE(player->IsInvoking("CanAttack"));
}

// With 10 health the first bite of 7 leaves 3, so the target lives and is locked on to. The second
// bite kills it, and both the lock and the target reference must go, or the player would stay
// fixed on a carcass.
TEST_F(PlayerActionsTest, KillingBiteUnlocksFromTheTarget) {
  Fight& f = MakeAnimal("Prey", 10);
  player->BiteEnemy(f.gameObject);
  ASSERT_TRUE(player->Combat().lockedOnEnemy);
  player->BiteEnemy(f.gameObject);
  EXPECT_TRUE(f.dead);
  EXPECT_FALSE(player->Combat().lockedOnEnemy);
  EXPECT_FALSE(player->Combat().curTarget);
}

// A modifier of 1.2 shortens both waits, the bite's to 0.5 s and the swipe's to 0.8333 s. Each is
// checked just before and just after it is due: at 0.48 and 0.51 s for the bite, then at 0.81 and
// 0.84 s for the swipe.
TEST_F(PlayerActionsTest, CooldownsFollowTheAttackSpeedModifier) {
  hud::SkillButton& swipeButton = Button("SwipeButton");
  sim->playerActions.buttons->attack2ButtonScript = swipeButton;
  player->Combat().attackSpeedModifier = 1.2f;
  player->Locomotion().isGrounded = true;
  player->Attack();
  player->Attack2();
  EXPECT_FALSE(player->Combat().canAttack);
  EXPECT_FALSE(player->Combat().canAttack2);
  // The figure handed to the button is 2 / 1.2 = 1.667, which is not the wait itself: canAttack2
  // comes back after 0.8333 s.
  EXPECT_NEAR(swipeButton.coolTimeMax, 2.0f / 1.2f, 1e-4f);
  constexpr float kFrame = 0.005f;  // fine frames, so the checks sit close to the due times
  scene->RunSeconds(0.48f, kFrame);
  EXPECT_FALSE(player->Combat().canAttack);
  scene->RunSeconds(0.03f, kFrame);  // 0.5 s
  EXPECT_TRUE(player->Combat().canAttack);
  scene->RunSeconds(0.30f, kFrame);
  EXPECT_FALSE(player->Combat().canAttack2);
  scene->RunSeconds(0.03f, kFrame);  // 0.8333 s
  EXPECT_TRUE(player->Combat().canAttack2);
}

// An attack that goes off clears its flag, so flags that stay true show that nothing was started.
TEST_F(PlayerActionsTest, ActionsWithoutEnergyOrWhileDeadDoNothing) {
  sim->vitals.energyAmount = 0.0f;
  player->Locomotion().isGrounded = true;
  player->Attack();
  player->Attack2();
  EXPECT_TRUE(player->Combat().canAttack);
  EXPECT_TRUE(player->Combat().canAttack2);
  // Energy is refilled before the kill, so that the last refusal is owed to death and not to an
  // empty meter.
  sim->vitals.energyAmount = 1.0f;
  player->PlayerKilled();
  player->Attack();
  EXPECT_TRUE(player->Combat().canAttack);
}

// ---- the pounce ----

struct PounceCase {
  const char* name;
  // The share of the pounce that was carried out, from 0 for a miss to 1 for a perfect one.
  float completion;
  int healthLost;
  bool killed;
  bool carrying;
};

class PlayerPounceTest : public PlayerActionsTest, public ::testing::WithParamInterface<PounceCase> {};

// A sprinting swimmer at full force starts a pounce where a slower one would bite, so the movement
// state has to be set before BiteEnemy. That call only opens the pounce; the damage waits for
// PounceFinished, which also has to put the clock back, or the game would go on at a hundredth of
// its speed.
TEST_P(PlayerPounceTest, PounceSlowsTimeAndItsEndRestoresTimeAndDealsTheShare) {
  const PounceCase& c = GetParam();
  player->SetDog(3, 0, 0, 0, "kind3");  // a kind that neither jumps nor flies
  player->Locomotion().isSwimming = true;
  player->Run();
  player->Locomotion().forceAmount = 1.0f;
  // With 1000 health neither the partial 31 nor ten full bites of 7 could kill it. Losing
  // everything at completion 1 therefore shows that a perfect pounce kills outright.
  Fight& f = MakeAnimal("Prey", 1000);
  player->BiteEnemy(f.gameObject);
  EXPECT_FLOAT_EQ(scene->time.timeScale, 0.01f);
  // The step shrinks with the time scale, 0.02 × 0.01 = 0.0002, so physics keeps running as many
  // steps per real second as before. At the old step length the slowed scene would move in visible
  // jerks.
  EXPECT_FLOAT_EQ(scene->time.fixedDeltaTime, 0.0002f);
  EXPECT_FALSE(player->Locomotion().canAct);
  EXPECT_EQ(f.curHealth, 1000);  // no damage until the pounce ends
  EXPECT_EQ(player->Combat().tempPounceObject.Get(), &f.gameObject);

  // The NaN case passes its value in here directly; the animal itself still has its one pounce
  // spot.
  player->PounceFinished(c.completion);
  EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(scene->time.fixedDeltaTime, 0.02f);
  // Health is cut off at zero, so that a kill counts as exactly 1000 however far below zero the
  // damage went.
  EXPECT_EQ(1000 - std::max(f.curHealth, 0), c.healthLost);
  EXPECT_EQ(f.dead, c.killed);
  EXPECT_EQ(player->Feeding().carryingPrey, c.carrying);
  EXPECT_FALSE(player->Combat().tempPounceObject);
  EXPECT_TRUE(player->Locomotion().isRunning);  // sprints off
  // Control is given back with a short delay after the pounce, so it is checked a quarter of a
  // second later and not at once.
  scene->RunSeconds(0.25f);
  EXPECT_TRUE(player->Locomotion().canAct);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerController, PlayerPounceTest,
    ::testing::Values(PounceCase{"missed", 0.0f, 0, false, false},
                      // int(7 × 0.45 × 10) = 31
                      PounceCase{"partial", 0.45f, 31, false, false},
                      PounceCase{"perfect", 1.0f, 1000, true, true},
                      // no pounce targets: 0 of 0 is a miss, never a NaN turned into a number
                      PounceCase{"noTargets", std::numeric_limits<float>::quiet_NaN(), 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- eating ----

TEST_F(PlayerActionsTest, HeldEatButtonFinishesABiteAtFullMeterWithHungerAndExperience) {
  // The meter gains about 0.01 a step and is full after some hundred steps. Checking at 98 and at
  // 101 leaves room for the rounding that adds up in a float. Finishing a bite takes one level off
  // the carcass, empties the meter and returns control, and the button has to be pressed again for
  // the next one.
  Fight& carcass = MakeCarcass();
  const int xp = sim->experience.curExperience;
  player->StartEating();
  ASSERT_TRUE(player->Feeding().isEating);
  EXPECT_FALSE(player->Locomotion().canMove);
  Steps(98);
  EXPECT_EQ(carcass.eatenLevel, 3);
  EXPECT_TRUE(player->Feeding().isEating);
  Steps(3);  // the step that brings the meter to 1 completes the bite
  EXPECT_EQ(carcass.eatenLevel, 2);
  EXPECT_FALSE(player->Feeding().isEating);
  EXPECT_TRUE(player->Locomotion().canMove);
  EXPECT_TRUE(player->Locomotion().canAct);
  EXPECT_FLOAT_EQ(player->Feeding().eatCompletionAmount, 0.0f);
  EXPECT_TRUE(sim->vitals.gainHunger);
  EXPECT_EQ(sim->experience.curExperience - xp, 150);
  const float hunger = sim->vitals.hungerAmount;
  Steps(10);
  EXPECT_GT(sim->vitals.hungerAmount, hunger);  // hunger still rising after the bite

  // The next bites of the same carcass, one by one.
  player->StartEating();
  Steps(101);
  EXPECT_EQ(carcass.eatenLevel, 1);
}

// The meter falls at a tenth of the speed at which it rises: fifty held steps bring it to about
// 0.5, and a hundred released ones take off only 0.1. The tolerance of 0.011 allows for one step
// more or less of the rise.
TEST_F(PlayerActionsTest, ReleasedMeterDecaysSlowly) {
  MakeCarcass();
  player->StartEating();
  Steps(50);
  player->StopEating();
  EXPECT_TRUE(player->Locomotion().canMove);
  EXPECT_NEAR(player->Feeding().eatCompletionAmount, 0.5f, 0.011f);
  Steps(100);
  EXPECT_NEAR(player->Feeding().eatCompletionAmount, 0.4f, 0.011f);
}

struct FoodCase {
  // Serves as the tag of the food, as its object name and as the name of the test case.
  const char* tag;
  int experience;
  bool foodActiveAfter;
};

class PlayerEatingCompleteTest : public PlayerActionsTest, public ::testing::WithParamInterface<FoodCase> {};

// EatingComplete is called directly, so the meter plays no part and only the choice made by tag is
// tested.
TEST_P(PlayerEatingCompleteTest, EachFoodTagHasItsMeal) {
  const FoodCase& c = GetParam();
  platform::GameObject* food = nullptr;
  if (std::string(c.tag) == "Enemy") {
    // An animal needs its fight behaviour, because the bite is taken off its eaten level; the
    // other foods are told apart by their tag alone.
    food = &MakeCarcass().gameObject;
  } else {
    food = &scene->CreateObject(c.tag);
    food->tag = c.tag;
    player->ShowEatAction(*food);
  }
  // Copied before the meal, since eating grass moves the object.
  const glm::vec3 at = food->transform.Position();
  const int xp = sim->experience.curExperience;
  player->StartEating();
  player->EatingComplete();
  EXPECT_EQ(sim->experience.curExperience - xp, c.experience) << c.tag;
  EXPECT_EQ(food->ActiveSelf(), c.foodActiveAfter) << c.tag;
  EXPECT_FALSE(player->Feeding().isEating);
  EXPECT_TRUE(player->Locomotion().canAct);
  // Eaten grass stays active but sinks by 6, where an eaten egg is switched off.
  if (std::string(c.tag) == "GrassEdible") {
    EXPECT_FLOAT_EQ(food->transform.Position().y, at.y - 6.0f);
  }
  if (std::string(c.tag) == "Enemy") {
    EXPECT_EQ(food->GetComponent<Fight>()->eatenLevel, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerController, PlayerEatingCompleteTest,
                         ::testing::Values(FoodCase{"Enemy", 150, true}, FoodCase{"Crop", 100, true},
                                           FoodCase{"Egg", 150, false}, FoodCase{"GrassEdible", 100, true}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Sixty steps fill the meter a little over halfway. The hundred steps after death would be more
// than enough to finish the bite if the meal still ran, so an untouched eaten level proves that it
// was cancelled.
TEST_F(PlayerActionsTest, DeathCancelsTheMealSoItNeverFinishes) {
  Fight& carcass = MakeCarcass();
  player->StartEating();
  Steps(60);
  player->PlayerKilled();
  EXPECT_FALSE(player->Feeding().isEating);
  Steps(100);
  EXPECT_EQ(carcass.eatenLevel, 3);
  // A dead animal cannot start a new meal either.
  player->ShowEatAction(carcass.gameObject);
  // The carcass was offered again just before, so the refusal comes from being dead and not from a
  // lack of food.
  player->StartEating();
  EXPECT_FALSE(player->Feeding().isEating);
}

// Starting a meal takes away movement and actions. If it did so with nothing to eat, no finished
// bite would ever give them back.
TEST_F(PlayerActionsTest, EatButtonWithNothingInReachDoesNothing) {
  player->StartEating();
  EXPECT_FALSE(player->Feeding().isEating);
  EXPECT_TRUE(player->Locomotion().canMove);
  EXPECT_TRUE(player->Locomotion().canAct);
}

TEST_F(PlayerActionsTest, HitGivesBackControlOnlyWhenItInterruptsAMeal) {
  // Mid-pounce (or a camera cut, or a wrestle) the controls stay held.
  player->Locomotion().canAct = false;
  // Both flags are cleared by hand with no meal running, as another action would do it. A hit that
  // set them regardless would free the player in the middle of that action.
  player->Locomotion().canMove = false;
  player->HurtPlayer(5, false);
  EXPECT_FALSE(player->Locomotion().canAct);
  EXPECT_FALSE(player->Locomotion().canMove);

  // Control is restored first because the second half needs an ordinary meal, which takes the
  // flags away itself and must return them when hit.
  player->Locomotion().canAct = player->Locomotion().canMove = true;
  MakeCarcass();
  player->StartEating();
  player->HurtPlayer(5, false);
  EXPECT_FALSE(player->Feeding().isEating);
  EXPECT_TRUE(player->Locomotion().canAct);
  EXPECT_TRUE(player->Locomotion().canMove);
  EXPECT_FALSE(player->Feeding().curObjectToEat);
}

// The dodge saves only the health. The meal and the stealth end although no damage is dealt, so
// their cancelling must not depend on whether the hit lands.
TEST_F(PlayerActionsTest, DodgedHitStillCancelsEatingAndStealth) {
  player->Combat().dodgeChanceModifier = 100.0f;  // always dodges
  MakeCarcass();
  player->StartEating();
  player->Combat().isStealthed = true;
  const int health = sim->vitals.curHealth;
  player->HurtPlayer(5, true);
  EXPECT_EQ(sim->vitals.curHealth, health);
  EXPECT_FALSE(player->Feeding().isEating);
  EXPECT_FALSE(player->Combat().isStealthed);
}

// ---- rage ----

TEST_F(PlayerActionsTest, RageChangesTheModifiersAndOnlyALevelUpTheBitesDamage) {
  player->SetAbilityLevels(0, 3, 0, 0);
  // Replaces the fixed 7 from SetUp with the damage worked out for the player's kind and level,
  // the value that rage must leave alone.
  player->CalculateAttackDamage();
  const int calm = player->Combat().attackDamage;
  player->Ability3();
  ASSERT_TRUE(player->Combat().isEnraged);
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().attackSpeedModifier, 1.5f);
  EXPECT_EQ(player->Combat().attackDamage, calm);  // the bite is recomputed at the next level-up
  // A real level-up during rage: the damage follows the raged modifier, at level 2.
  sim->experience.GainExperience(sim->experience.experienceToNextLevel, "");
  ASSERT_EQ(sim->experience.curLevel, 2);
  const int raged = player->Combat().attackDamage;
  // The factors besides the kind's own modifier come to 1.5 × 2.5 × 1.2 = 4.5, and the result is
  // cut to a whole number, not rounded.
  EXPECT_EQ(raged, static_cast<int>(1.5f * 2.5f * player->Animal()->attackModifier * (1.0f / 5.0f + 1.0f)));
  // Nothing ends the rage by hand here; it has to run out by itself within this time.
  scene->RunSeconds(15.1f);
  EXPECT_FALSE(player->Combat().isEnraged);
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.0f);
  EXPECT_FLOAT_EQ(player->Combat().attackSpeedModifier, 1.0f);
  EXPECT_FLOAT_EQ(player->Combat().runSpeedModifier, 1.0f);
  EXPECT_EQ(player->Combat().attackDamage, raged);  // rage's end leaves the bite as it was
}

// Rage multiplies on top of the boosters: 50 gives a damage factor of 1.5, raged 2.25, and 20
// gives 1.2 for both speeds, raged 1.8. Ending it must take off only the factor of 1.5. Restoring
// values saved when rage began would bring back 1.0 and lose the point just spent.
TEST_F(PlayerActionsTest, AttributePointSpentDuringRageSurvivesItsEnd) {
  player->SetAbilityLevels(0, 2, 0, 0);
  player->Enrage();
  player->UpdateStatBoosters(0, 50, 20, 0);  // a point spent mid-rage
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().runSpeedModifier, 1.2f * 1.5f);
  player->EndRage();
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.5f);
  EXPECT_FLOAT_EQ(player->Combat().attackSpeedModifier, 1.2f);
  EXPECT_FLOAT_EQ(player->Combat().runSpeedModifier, 1.2f);
}

// A reset can come while rage is still on. If it cleared only the flag, the raised modifiers would
// stay with the player for good.
TEST_F(PlayerActionsTest, ResetEndsRageWithTheSameRestore) {
  player->SetAbilityLevels(0, 2, 0, 0);
  player->Enrage();
  player->ResetState();
  EXPECT_FALSE(player->Combat().isEnraged);
  EXPECT_FLOAT_EQ(player->Combat().attackDamageModifier, 1.0f);
  EXPECT_FLOAT_EQ(player->Combat().runSpeedModifier, 1.0f);
}

// ---- detectors ----

class PlayerAttackDetectScriptTest : public PlayerActionsTest {
 protected:
  // The object gets no collider of its own, because the tests call its trigger methods themselves.
  // The tag is set before the script is added, and it alone makes the detector a mouth or an eat
  // sphere.
  PlayerAttackDetectScript& Detector(const char* tag) {
    platform::GameObject& o = scene->CreateObject(std::string(tag) + "Object");
    o.tag = tag;
    auto& d = o.AddComponent<PlayerAttackDetectScript>();
    d.playerScript = player;
    return d;
  }
  platform::Collider& Thing(const char* tag) {
    platform::GameObject& o = scene->CreateObject(std::string(tag) + "Thing");
    o.tag = tag;
    return o.AddComponent<platform::SphereCollider>();
  }
};

// Both detectors run the same script and differ only by tag. The mouth acts at once, swallowing a
// fish or biting an animal, while the eat sphere merely sets or clears the object that the eat
// button would use.
TEST_F(PlayerAttackDetectScriptTest, TheDetectorsTagChoosesWhatAContactDoes) {
  PlayerAttackDetectScript& mouth = Detector("BiteDetector");
  PlayerAttackDetectScript& eat = Detector("EatDetector");

  platform::Collider& fish = Thing("Fish");
  const int xp = sim->experience.curExperience;
  mouth.OnTriggerEnter(fish);
  EXPECT_FALSE(fish.gameObject.ActiveSelf());  // swallowed
  EXPECT_EQ(sim->experience.curExperience - xp, 50);

  platform::Collider& egg = Thing("Egg");
  eat.OnTriggerEnter(egg);
  EXPECT_EQ(player->Feeding().curObjectToEat.Get(), &egg.gameObject);
  mouth.OnTriggerEnter(egg);  // the mouth ignores eggs
  EXPECT_TRUE(egg.gameObject.ActiveSelf());
  eat.OnTriggerExit(egg);
  EXPECT_FALSE(player->Feeding().curObjectToEat);

  // A carcass is offered only to a meat eater, and a live animal never.
  Fight& animal = MakeAnimal("Prey");
  platform::Collider& body = animal.gameObject.AddComponent<platform::SphereCollider>();
  eat.OnTriggerEnter(body);
  // The contact is repeated by hand after each change, so each refusal has one cause: first the
  // animal is alive, then the player's kind eats no meat.
  EXPECT_FALSE(player->Feeding().curObjectToEat);
  animal.dead = true;
  player->Animal()->isCarnivore = false;
  eat.OnTriggerEnter(body);
  EXPECT_FALSE(player->Feeding().curObjectToEat);
  player->Animal()->isCarnivore = true;
  eat.OnTriggerEnter(body);
  EXPECT_EQ(player->Feeding().curObjectToEat.Get(), &animal.gameObject);

  // A bite through the mouth reaches the animal behind the collider.
  Fight& live = MakeAnimal("Live");
  mouth.OnTriggerEnter(live.gameObject.AddComponent<platform::SphereCollider>());
  // Takes the same path as a direct bite, so the plain damage of 7 applies.
  EXPECT_EQ(live.curHealth, 100 - 7);
}

// OnTriggerEnter comes only once for a body that stays put, so the detector has to remember what
// is in reach and look at it again on each physics step. Without that, prey killed at the player's
// mouth could not be eaten until one of them moved away and came back.
TEST_F(PlayerAttackDetectScriptTest, ABodyThatStaysInReachIsOfferedAfterItsDeathAndAfterAHit) {
  PlayerAttackDetectScript& eat = Detector("EatDetector");
  Fight& animal = MakeAnimal("Prey");
  platform::Collider& body = animal.gameObject.AddComponent<platform::SphereCollider>();
  eat.OnTriggerEnter(body);  // alive as it comes in reach
  scene->RunFixedSteps(1);
  EXPECT_FALSE(player->Feeding().curObjectToEat);

  // Killed where it is: no new touch comes, yet it is there to eat.
  animal.dead = true;
  animal.curHealth = 0;
  scene->RunFixedSteps(1);
  EXPECT_EQ(player->Feeding().curObjectToEat.Get(), &animal.gameObject);

  // A hit stops the meal; the food in reach is offered again.
  player->StartEating();
  player->HurtPlayer(1, false);
  EXPECT_FALSE(player->Feeding().isEating);
  scene->RunFixedSteps(1);
  EXPECT_EQ(player->Feeding().curObjectToEat.Get(), &animal.gameObject);

  // Gone out of reach, or eaten down to nothing, it is offered no more.
  eat.OnTriggerExit(body);
  scene->RunFixedSteps(1);
  EXPECT_FALSE(player->Feeding().curObjectToEat);
  eat.OnTriggerEnter(body);
  // Clears whatever the new contact offered, so that only the next step could offer the body
  // again; with no bites left it must not.
  player->CancelEating();
  animal.eatenLevel = 0;
  scene->RunFixedSteps(1);
  EXPECT_FALSE(player->Feeding().curObjectToEat);
}

// ---- the rest of the buttons ----

TEST_F(PlayerActionsTest, StealthMarkingAndSleepRefuseWhatTheyMust) {
  // The first toggle turns stealth on and the second turns it off. The third comes too early and
  // is ignored, and after 5.1 s stealth is allowed again.
  player->Locomotion().isSwimming = false;
  player->ToggleStealthMode();
  EXPECT_TRUE(player->Combat().isStealthed);
  EXPECT_FALSE(player->Combat().canGoStealth);
  player->ToggleStealthMode();
  EXPECT_FALSE(player->Combat().isStealthed);
  player->ToggleStealthMode();  // still cooling down
  EXPECT_FALSE(player->Combat().isStealthed);
  scene->RunSeconds(5.1f);
  EXPECT_TRUE(player->Combat().canGoStealth);

  player->Locomotion().isGrounded = true;
  player->Pee();
  EXPECT_FALSE(player->Combat().canPee);
  EXPECT_FALSE(player->Locomotion().canAct);
  scene->RunSeconds(1.6f);
  EXPECT_TRUE(player->Combat().canPee);
  EXPECT_TRUE(player->Locomotion().canAct);

  player->Sleep();
  // Sleep clears the same flag as death, so code that tests isAlive treats a sleeper as dead until
  // WakeUp sets it again.
  EXPECT_FALSE(player->Locomotion().isAlive);
  player->WakeUp();
  EXPECT_TRUE(player->Locomotion().isAlive);
  EXPECT_TRUE(player->Locomotion().canAct);
}

// Stage 2 is the youngest and stage 0 the grown one. A carried pup uses the same carryingPrey flag
// as dead prey, so ReleasePrey puts it down too.
TEST_F(PlayerActionsTest, YoungestStageCannotCarryAPup) {
  platform::GameObject& pup = scene->CreateObject("Pup");
  pup.tag = "Puppy";
  player->Locomotion().isSwimming = true;
  player->Looks().curAgeIndex = 2;
  player->CarryBaby(pup);
  EXPECT_FALSE(player->Feeding().carryingPrey);
  player->Looks().curAgeIndex = 0;
  player->CarryBaby(pup);
  EXPECT_TRUE(player->Feeding().carryingPrey);
  player->ReleasePrey();
  EXPECT_FALSE(player->Feeding().carryingPrey);
}

// The operations are looked up by string, so renaming one would still compile and fail only when
// the button is pressed. Invoked calls wait for the scene to run, even with no delay, which is why
// the experience read after them is still the old value and frames have to pass before the checks.
TEST_F(PlayerActionsTest, ManagerButtonsReachTheirOperationsByName) {
  hud::SkillButton& bite = Button("BiteButton");
  bite.coolTimeMax = 0.7f;
  sim->playerActions.buttons->attackButtonScript = bite;
  sim->Invoke("Attack", 0.0f);
  sim->Invoke("SneakAttack", 0.0f);
  const int xp = sim->experience.curExperience;
  scene->RunFrames(2);
  EXPECT_TRUE(bite.isCooling);
  EXPECT_TRUE(sim->vitals.loseEnergy);
  EXPECT_EQ(sim->experience.curExperience - xp, 100);
  scene->RunSeconds(0.15f);
  EXPECT_FALSE(sim->vitals.loseEnergy);  // the bite's energy period is 0.1 s
}

}  // namespace
}  // namespace tw::player
