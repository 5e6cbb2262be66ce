/*
 * Checks the calm and the fleeing movement of an animal: how the idle script picks its speed and
 * tilts, and how the evasive script runs away and hands control back. Random choices are made
 * certain by setting the chances to 0 or 1. Timers are either run out in scene time or queried by
 * name with IsInvoking.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/wild_animal_fixture.h"

namespace tw::test {
namespace {

using B = WildAnimalFixture::Behave;
using Speed = wildlife::EnemyIdleBehavior::Speed;

using EnemyIdleBehaviorTest = WildAnimalFixture;

TEST_F(EnemyIdleBehaviorTest, ChangeSpeedPicksTheModeByTheChances) {
  struct Case {
    const char* name;
    bool alwayRun;
    float running, walking;
    bool canFly, grounded;
    Speed before, expected;
  };
  // In the first four rows the mode before differs from the expected one, so a call that changes
  // nothing fails. The last row would come to rest on zero chances, but a flier off the ground
  // keeps its mode.
  const Case cases[] = {
      {"always run", true, 0.0f, 0.0f, false, true, Speed::still, Speed::normal},
      {"certain run", false, 1.0f, 1.0f, false, true, Speed::still, Speed::normal},
      {"certain walk", false, 0.0f, 1.0f, false, true, Speed::still, Speed::slow},
      {"rest", false, 0.0f, 0.0f, false, true, Speed::normal, Speed::still},
      {"flier in the air keeps its mode", false, 0.0f, 0.0f, true, false, Speed::slow, Speed::slow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animal a = Make(c.name, B::Neutral, glm::vec3(0, -10, 0));
    HandOut(a);
    a.idle->alwayRun = c.alwayRun;
    a.idle->runningChance = c.running;
    a.idle->walkingChance = c.walking;
    a.idle->canFly = c.canFly;
    a.idle->isGrounded = c.grounded;
    // Set after the hand-out, which may already have chosen a mode of its own.
    a.idle->swimSpeed = c.before;
    a.idle->ChangeSpeed();
    EXPECT_EQ(a.idle->swimSpeed, c.expected);
    a.object->SetActive(false);
  }
}

TEST_F(EnemyIdleBehaviorTest, SpeedTweensToTheModeAndDisablingStopsEverything) {
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  // Set before the hand-out, because the speed is chosen when the idle script is switched on.
  a.idle->alwayRun = true;
  a.idle->normalSpeed = 2.0f;
  HandOut(a);
  scene->RunSeconds(1.2f);
  EXPECT_NEAR(a.idle->moveSpeed, 2.0f, 1e-3f);
  a.idle->SetEnabled(false);
  EXPECT_EQ(a.idle->swimSpeed, Speed::still);
  EXPECT_FALSE(a.idle->IsInvoking());
}

TEST_F(EnemyIdleBehaviorTest, StillTiltTurnsNothingButKeepsTheRhythm) {
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  HandOut(a);
  // Drops the timers started by the hand-out, so the two found below must have been queued by
  // TiltFish itself.
  a.idle->CancelInvoke();
  a.idle->swimSpeed = Speed::still;
  a.idle->TiltFish();
  EXPECT_FALSE(a.idle->tweenRotation);
  EXPECT_TRUE(a.idle->IsInvoking("StopTilting"));
  EXPECT_TRUE(a.idle->IsInvoking("TiltFish"));
  // Angles are brought into the range from -180 to 180 by a full turn: -190 + 360 = 170 and 190 -
  // 360 = -170.
  EXPECT_FLOAT_EQ(wildlife::EnemyIdleBehavior::GetClampedRotation(-190.0f), 170.0f);
  EXPECT_FLOAT_EQ(wildlife::EnemyIdleBehavior::GetClampedRotation(190.0f), -170.0f);
}

using EnemyEvasiveBehaviorTest = WildAnimalFixture;

TEST_F(EnemyEvasiveBehaviorTest, FleesSlowerInWaterAndNotAtAllWhenDead) {
  Animal a = Make("A", B::Evasive, glm::vec3(0, -10, 0));
  HandOut(a);
  a.controller->Flee(false);
  a.evasive->SetWaterState(true);
  const glm::vec3 start = a.object->transform.Position();
  scene->RunSeconds(1.0f);
  // In water the animal covers a fifth of its usual distance. The straight line from start to end
  // is compared, so it must also hold its course.
  const float perSecond = a.evasive->moveSpeed * a.evasive->moveMultiplier * 0.2f;
  EXPECT_NEAR(glm::distance(a.object->transform.Position(), start), perSecond, 0.1f);

  Animal dead = Make("Dead", B::Evasive, glm::vec3(50, -10, 0));
  HandOut(dead);
  dead.fight->Killed(false);
  EXPECT_EQ(dead.Mode(), "");
  // Both ways back into movement, a new flight and the end of one, must leave a dead animal with
  // no behaviour on.
  dead.controller->Flee(false);
  EXPECT_EQ(dead.Mode(), "");
  dead.evasive->ReturnToIdle();
  EXPECT_EQ(dead.Mode(), "");
}

TEST_F(EnemyEvasiveBehaviorTest, ReturnToIdleWhileFightingLeavesOnlyTheFight) {
  Animal a = Make("A", B::Evasive, glm::vec3(0, -10, 0));
  HandOut(a);
  player->transform.SetPosition(glm::vec3(0, -10, 8));
  a.controller->Flee(false);
  // Puts the animal in fight and flight at once. Ending the flight must then not switch idle on
  // next to the fight.
  a.fight->SetEnabled(true);
  a.evasive->ReturnToIdle();
  EXPECT_EQ(a.Mode(), "fight");
  EXPECT_FALSE(a.idle->IsEnabled());
  EXPECT_FALSE(a.evasive->IsEnabled());
}

}  // namespace
}  // namespace tw::test
