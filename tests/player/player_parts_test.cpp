/*
 * Checks how a player object and its part components fit together, once as the default sea's scene
 * data builds them and once from a bare PlayerController in an empty scene. CountOn turns an
 * object's component list into a number, so both tests can tell one part from two. The second test
 * then runs a rage and a death to show which component holds the delayed calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/combat_target.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "support/default_sea_test.h"

namespace tw::player {
namespace {

template <class T>
size_t CountOn(const platform::GameObject& o) {
  std::vector<T*> found;
  o.GetComponents<T>(found);
  return found.size();
}

class PlayerPartsTest : public test::DefaultSeaTest {};

TEST_F(PlayerPartsTest, TheSceneDataPutsOneOfEachPartBesideTheFaceAndFillsThem) {
  StartDefaultSea(1);
  const platform::GameObject& o = player->gameObject;
  EXPECT_EQ(CountOn<PlayerController>(o), 1u);
  EXPECT_EQ(CountOn<PlayerLooks>(o), 1u);
  EXPECT_EQ(CountOn<PlayerLocomotion>(o), 1u);
  EXPECT_EQ(CountOn<PlayerCombat>(o), 1u);
  EXPECT_EQ(CountOn<PlayerFeeding>(o), 1u);
  EXPECT_FALSE(player->Looks().myPlayableAnimals.empty());
  EXPECT_TRUE(player->Looks().bodyCollider);
  EXPECT_TRUE(player->Locomotion().fullJoystick);
  EXPECT_TRUE(player->Feeding().eatButton);
  // A wild animal's bite finds the player's side of the fight.
  EXPECT_EQ(combat::CombatTarget::Of(o), static_cast<combat::CombatTarget*>(&player->Combat()));
}

TEST(PlayerFaceTest, ABarePlayerGetsItsPartsOnceAndTheirDelayedCallsAreTheFaces) {
  platform::Scene scene;
  platform::GameObject& o = scene.CreateObject("Player");
  PlayerController& face = o.AddComponent<PlayerController>();
  PlayerCombat& combat = face.Combat();
  // An accessor that added a component on each request would give another address here and a count
  // of 2 below.
  EXPECT_EQ(&face.Combat(), &combat);
  EXPECT_EQ(&combat.Face(), &face);
  EXPECT_EQ(&combat.Locomotion(), &face.Locomotion());
  EXPECT_EQ(CountOn<PlayerCombat>(o), 1u);
  EXPECT_EQ(CountOn<PlayerLocomotion>(o), 1u);

  face.Enrage();
  EXPECT_TRUE(face.IsInvoking("EndRage"));
  EXPECT_FALSE(combat.IsInvoking());
  face.PlayerKilled();  // a death calls off every pending call of the player
  EXPECT_FALSE(face.IsInvoking("EndRage"));
  // The flag outlives the cancelled call, as nothing else in this sequence resets it.
  EXPECT_TRUE(combat.isEnraged);
}

}  // namespace
}  // namespace tw::player
