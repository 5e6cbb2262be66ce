/*
 * Checks which behaviour an animal takes up when something enters its perimeter, and what its
 * controller does about packs, walls, water, looks and being carried. The first part is a table of
 * breaches run as one parameterised test; the rest are single scenes. Animals are handed out first
 * and the intruder is moved in afterwards, so that the reaction comes from the entry. The result
 * is read through Mode(), which names the behaviour that is on, or is empty when none is, and
 * through the fight script's target.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/wild_animal_fixture.h"
#include "world/dens.h"

namespace tw::test {
namespace {

// One row is one entry into the perimeter. Stealth and carried prey describe the player, while
// temperament, boss and kind describe the animal that reacts.
struct BreachCase {
  const char* name;
  const char* tag;  // who enters: "Player" or "Mate"
  WildAnimalFixture::Behave behave;
  bool boss;
  bool stealthed;
  bool carrying;
  WildAnimalFixture::Kind kind;
  const char* mode;    // the behaviour afterwards
  const char* target;  // the fight target's name, or ""
};

using B = WildAnimalFixture::Behave;
using K = WildAnimalFixture::Kind;

// Rows come in pairs that differ in one thing. Carrying prey, for example, keeps an aggressive
// fish idle, but a crocodile in the same state still fights.
const BreachCase kBreaches[] = {
    {"AggressiveAttacksPlayer", "Player", B::Aggressive, false, false, false, K::fish, "fight", "Player"},
    {"NeutralIgnoresPlayer", "Player", B::Neutral, false, false, false, K::fish, "idle", ""},
    {"EvasiveFleesPlayer", "Player", B::Evasive, false, false, false, K::fish, "flee", ""},
    {"StealthHidesFromAggressive", "Player", B::Aggressive, false, true, false, K::fish, "idle", ""},
    {"StealthHidesFromEvasive", "Player", B::Evasive, false, true, false, K::fish, "idle", ""},
    {"BossWakesForPlayer", "Player", B::Aggressive, true, false, false, K::fish, "fight", "Player"},
    {"BossIgnoresMate", "Mate", B::Aggressive, true, false, false, K::fish, "idle", ""},
    {"AggressiveTurnsOnMate", "Mate", B::Aggressive, false, false, false, K::fish, "fight", "Mate"},
    {"EvasiveFleesMate", "Mate", B::Evasive, false, false, false, K::fish, "flee", ""},
    {"CarriedPreyMakesFishAMateCandidate", "Player", B::Aggressive, false, false, true, K::fish, "idle", ""},
    {"CarriedPreyDoesNotCalmLandAnimal", "Player", B::Aggressive, false, false, true, K::crocodile, "fight",
     "Player"},
};

class PerimeterBreachTest : public WildAnimalFixture, public ::testing::WithParamInterface<BreachCase> {};

TEST_P(PerimeterBreachTest, ReactsByTagTemperamentAndState) {
  const BreachCase& c = GetParam();
  Animal a = Make("Animal", c.behave, glm::vec3(0, -10, 0), 5, c.kind, c.boss);
  HandOut(a);
  scene->RunFixedSteps(1);
  // Both flags must be set before the player arrives, because the animal decides at the moment of
  // entry.
  player->Combat().isStealthed = c.stealthed;
  player->Feeding().carryingPrey = c.carrying;
  // Compared as a std::string, since comparing two char pointers would compare addresses and not
  // text.
  if (std::string(c.tag) == "Mate") {
    MakeMate(glm::vec3(0, -10, 6));
    scene->RunFixedSteps(2);
  } else {
    PlacePlayer(glm::vec3(0, -10, 6));
  }
  EXPECT_EQ(a.Mode(), c.mode);
  platform::GameObject* target = a.fight->targetTransform.Get();
  // An animal without a target gives a null object, which is matched with the empty name in the
  // table.
  EXPECT_EQ(target ? target->name : "", c.target);
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EnemyBehaviorController, PerimeterBreachTest, ::testing::ValuesIn(kBreaches),
                         [](const auto& info) { return std::string(info.param.name); });

using EnemyBehaviorControllerTest = WildAnimalFixture;

TEST_F(EnemyBehaviorControllerTest, EvasiveAnimalStartsItsIdlePackMatesFleeing) {
  Animal a = Make("A", B::Evasive, glm::vec3(0, -10, 0));
  Animal b = Make("B", B::Evasive, glm::vec3(0, -10, 40));
  // Only the first animal gets the list, and the list includes itself. The player comes within 5
  // units of A but stays 35 from B, so B's flight shows the alarm being passed on.
  a.controller->myPackDinos = {a.object, b.object};
  HandOut(a);
  HandOut(b);
  PlacePlayer(glm::vec3(0, -10, 5));
  EXPECT_EQ(a.Mode(), "flee");
  EXPECT_EQ(b.Mode(), "flee");
}

TEST_F(EnemyBehaviorControllerTest, AggressiveGroupTurnsOnAnIntruderOfAnotherKindButNotOnItsOwnKind) {
  Animal a = Make("A", B::Aggressive, glm::vec3(0, -10, 0), 3);
  Animal b = Make("B", B::Aggressive, glm::vec3(0, -10, 30), 3);
  a.controller->myPackDinos = {a.object, b.object};
  HandOut(a);
  HandOut(b);
  // Made far off and then moved in, so that it enters the perimeter like any newcomer. It shares
  // the number 3 with the group, which marks it as the same kind.
  Animal same = Make("Same", B::Aggressive, glm::vec3(0, -10, 100), 3);
  HandOut(same);
  same.object->transform.SetPosition(glm::vec3(0, -10, 5));
  scene->RunFixedSteps(2);
  EXPECT_EQ(a.Mode(), "idle");
  // Number 4 makes it another kind. It is neutral, so the fight is started by the group.
  Animal intruder = Make("Intruder", B::Neutral, glm::vec3(0, -10, 200), 4);
  HandOut(intruder);
  intruder.object->transform.SetPosition(glm::vec3(0, -10, -5));
  scene->RunFixedSteps(2);
  ASSERT_EQ(a.Mode(), "fight");
  ASSERT_EQ(b.Mode(), "fight");
  EXPECT_EQ(a.fight->targetTransform.Get(), intruder.object);
  // B is 35 units from the intruder and must be given the same target through A's list.
  EXPECT_EQ(b.fight->targetTransform.Get(), intruder.object);
}

TEST_F(EnemyBehaviorControllerTest, NeutralAnimalFleesAnAggressiveOneAndFightsWhenProvoked) {
  Animal calm = Make("Calm", B::Neutral, glm::vec3(0, -10, 0), 1);
  HandOut(calm);
  // React stands for a provocation: a neutral animal answers it with a fight, while the mere
  // approach of an aggressive animal of another kind makes it flee.
  calm.controller->React();
  EXPECT_EQ(calm.Mode(), "fight");

  Animal shy = Make("Shy", B::Neutral, glm::vec3(50, -10, 0), 1);
  HandOut(shy);
  Animal brute = Make("Brute", B::Aggressive, glm::vec3(50, -10, 100), 2);
  HandOut(brute);
  brute.object->transform.SetPosition(glm::vec3(50, -10, 6));
  scene->RunFixedSteps(2);
  EXPECT_EQ(shy.Mode(), "flee");
}

// A pooled animal enabled again must keep exactly one positioning step going: a fish facing a
// wall turns 3 degrees per step, so extra steps show up as extra turning.
TEST_F(EnemyBehaviorControllerTest, ReusedAnimalRunsOnePositioningStep) {
  platform::GameObject& wall = scene->CreateObject("Wall");
  wall.tag = "Wall";
  wall.AddComponent<platform::BoxCollider>().size = glm::vec3(200, 50, 1);
  wall.transform.SetPosition(glm::vec3(0, -10, 2));
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  // Without swimming or idle rotation, the positioning step is the one thing left that turns the
  // animal.
  a.idle->normalSpeed = 0.0f;
  a.idle->doRotation = false;
  a.controller->avoidanceRayTransform = a.object;
  HandOut(a);
  for (int i = 0; i < 3; ++i) {
    a.object->SetActive(false);
    a.object->SetActive(true);
  }
  // Steps during the hand-outs may already have turned it, so the yaw is measured from zero.
  a.object->transform.SetEulerAngles(glm::vec3(0.0f));
  scene->RunSeconds(0.55f);
  float yaw = a.object->transform.EulerAngles().y;
  // Five steps of 3 degrees make 15, and the tolerance allows one step more or less. A second
  // chain of steps would bring it to about 30.
  EXPECT_NEAR(yaw, 15.0f, 3.5f);
}

TEST_F(EnemyBehaviorControllerTest, FishIsKeptBelowTheSurfaceAndLandAnimalSettlesInWater) {
  platform::GameObject& surface = scene->CreateObject("Surface");
  surface.tag = "Water Surface";
  auto& col = surface.AddComponent<platform::SphereCollider>();
  col.radius = 1.0f;
  col.isTrigger = true;
  // A sphere of radius 1 centred at -1 has its top at y = 0, so the surface lies there and the
  // fish starts 0.3 above it.
  surface.transform.SetPosition(glm::vec3(0, -1.0f, 0));
  Animal fish = Make("Fish", B::Neutral, glm::vec3(0, 0.3f, 0));
  fish.idle->normalSpeed = 0.0f;
  fish.idle->doRotation = false;
  HandOut(fish);
  scene->RunSeconds(0.25f);
  // The fish must be pushed to at least 0.5 below the surface, not just back to it.
  EXPECT_LE(fish.object->transform.Position().y, 0.0f - 0.5f + 1e-3f);

  Animal croc = Make("Croc", B::Neutral, glm::vec3(40, 0, 0), 20, K::crocodile);
  croc.idle->normalSpeed = 0.0f;
  croc.controller->animalHeight = 2.0f;
  HandOut(croc);
  // Called by hand because the surface sphere is 40 units away and cannot report the crocodile as
  // in the water.
  croc.controller->SetWaterState(true);
  EXPECT_FALSE(croc.controller->myRigidbody->useGravity);
  scene->RunSeconds(5.0f);
  // It comes to rest one unit down, half of its animalHeight of 2, and stays there although
  // gravity is off.
  EXPECT_NEAR(croc.object->transform.Position().y, -1.0f, 0.05f);
}

TEST_F(EnemyBehaviorControllerTest, ShortMeshListKeepsTheMeshAndLookIsRedrawnOnEveryEnable) {
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  auto& r = a.object->AddComponent<platform::Renderer>();
  r.mesh = "Base";
  a.controller->myRenderer = &r;
  // Two meshes cover the grown animals only. A juvenile finds no entry and must keep the mesh it
  // already wears rather than read past the end.
  a.controller->genderMeshes = {"GrownMale", "GrownFemale"};  // no juvenile meshes
  a.controller->myMaterials = {"Grey", "Blue", "Gold", "Pink"};
  HandOut(a);
  bool sawJuvenile = false;
  for (int i = 0; i < 60; ++i) {
    a.object->SetActive(false);
    a.object->SetActive(true);
    sawJuvenile = sawJuvenile || a.controller->ageIndex == 1;
    EXPECT_TRUE(r.mesh == "Base" || r.mesh == "GrownMale" || r.mesh == "GrownFemale");
    ASSERT_NE(r.sharedMaterial, nullptr);
    EXPECT_LT(a.controller->myMatIndex, 4);
  }
  // The age is drawn at random, so this proves that the missing-mesh case really came up in the 60
  // rounds.
  EXPECT_TRUE(sawJuvenile);
}

TEST_F(EnemyBehaviorControllerTest, ReleasedOutsideTheDenSinksLaterButStaysInTheDen) {
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  HandOut(a);
  a.controller->Grabbed(player->gameObject);
  EXPECT_TRUE(a.controller->isGrabbed);
  // The den flag is read at the release: let go inside, the animal stays for good; let go outside,
  // it gets a timer to disappear.
  sim->dens.isInDen = true;
  a.controller->Released();
  EXPECT_TRUE(a.controller->isInDen);
  EXPECT_FALSE(a.fight->IsInvoking("Dissappear"));
  sim->dens.isInDen = false;
  a.controller->Grabbed(player->gameObject);
  a.controller->Released();
  // The second grab and release must also clear the mark left by the first, or the animal would
  // count as stored in the den.
  EXPECT_FALSE(a.controller->isInDen);
  EXPECT_TRUE(a.fight->IsInvoking("Dissappear"));
}

TEST_F(EnemyBehaviorControllerTest, CheckIsActiveWhileBusyOrNearThePlayer) {
  Animal a = Make("A", B::Neutral, glm::vec3(0, -10, 0));
  HandOut(a);
  EXPECT_FALSE(a.controller->CheckIsActive());
  a.controller->Flee(false);
  EXPECT_TRUE(a.controller->CheckIsActive());
  // With every behaviour off, only the player 20 units away can keep it active, which separates
  // this reason from the one above.
  a.controller->TurnOffAllBehaviors();
  EXPECT_EQ(a.Mode(), "");
  player->transform.SetPosition(glm::vec3(0, -10, 20));
  EXPECT_TRUE(a.controller->CheckIsActive());
}

}  // namespace
}  // namespace tw::test
