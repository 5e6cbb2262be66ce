/*
 * Runs HurtPlayer through a table of hits and checks, for each row, whether health falls, eating
 * and stealth end, and the GainHealth timer starts.
 */
#include <gtest/gtest.h>

#include "core/vitals.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "support/sim_fixture.h"

namespace tw::test {
namespace {

using PlayerControllerTest = SimFixture;

TEST_F(PlayerControllerTest, HurtPlayerLowersHealthUnlessDodgedAndAlwaysEndsEatingAndStealth) {
  StartGame();
  struct Case {
    const char* name;
    float dodgeModifier;  // chance = modifier × 0.05
    bool dodgeable;
    bool alive;
    bool hurts;
  };
  const Case cases[] = {
      {"plain hit", 0.0f, true, true, true},
      {"sure dodge", 20.0f, true, true, false},
      {"undodgeable", 20.0f, false, true, true},
      {"dead player", 0.0f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim->vitals.curHealth = sim->vitals.maxHealth;
    sim->vitals.healthAmount = 1.0f;
    // A modifier of 20 gives a chance of 20 × 0.05 = 1, so the second row cannot be hurt. The
    // third row has the same chance and is hurt all the same, because its hit is not dodgeable.
    player->Combat().dodgeChanceModifier = c.dodgeModifier;
    player->Locomotion().isAlive = c.alive;
    player->Feeding().isEating = true;
    player->Combat().isStealthed = true;
    player->Locomotion().canAct = false;
    player->HurtPlayer(10, c.dodgeable);
    EXPECT_EQ(sim->vitals.curHealth < sim->vitals.maxHealth, c.hurts);
    EXPECT_EQ(!player->Feeding().isEating, c.alive);
    EXPECT_EQ(!player->Combat().isStealthed, c.alive);
    EXPECT_EQ(sim->IsInvoking("GainHealth"), c.hurts);
    // A timer left running would make the next row's IsInvoking check true even if that hit did
    // nothing.
    sim->CancelInvoke("GainHealth");
  }
}

}  // namespace
}  // namespace tw::test
