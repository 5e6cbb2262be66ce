/*
 * Checks enemy shots from the pool to the hit: who takes one, how it is aimed, what stops it and
 * when it is used again. The manager gets copies from two callbacks on the simulation: instantiate
 * builds one during play, and prepare makes one ahead of time that sleeps until it is needed.
 * SetUp replaces the first and counts its calls, so a test can tell a reused or prepared shot from
 * a newly built one. A shot has to be placed and aimed before it is launched, and it counts as
 * back in the pool once its object is inactive.
 */
#include <gtest/gtest.h>

#include "core/vitals.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/enemy_projectile_script.h"
#include "wildlife/projectile_manager.h"
#include "wildlife/wild_animal_fixture.h"

namespace tw::test {
namespace {

class EnemyProjectileScriptTest : public WildAnimalFixture {
 protected:
  void SetUp() override {
    // Must run first, since it provides the scene and the simulation used below.
    WildAnimalFixture::SetUp();
    manager = &scene->CreateObject("Projectiles").AddComponent<wildlife::ProjectileManager>();
    manager->arrowPrefab = "Arrow";
    sim->instantiate = [this](const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
      ++built;
      platform::GameObject& o = BuildArrow(name);
      o.transform.SetPosition(position);
      o.transform.SetRotation(rotation);
      return &o;
    };
  }
  // Left inactive, as the scene's templates are copied.
  platform::GameObject& BuildArrow(const std::string& name) {
    platform::GameObject& o = scene->CreateObject(name, nullptr, false);
    // Only the prefab's name yields a working projectile; any other name gives a bare object on
    // which the tests would fail.
    if (name == "Arrow") {
      o.AddComponent<platform::Rigidbody>().useGravity = false;
      auto& c = o.AddComponent<platform::SphereCollider>();
      c.radius = 0.3f;
      c.isTrigger = true;
      o.AddComponent<wildlife::EnemyProjectileScript>();
    }
    return o;
  }
  // Taken and aimed as a ranged attacker does.
  wildlife::EnemyProjectileScript& Fire(const glm::vec3& from, const glm::vec3& at) {
    platform::GameObject* p = manager->GetEnemyProjectile(0);
    // EXPECT_NE is used because GoogleTest's ASSERT macros cannot stand in a function that returns
    // a value.
    EXPECT_NE(p, nullptr);
    p->transform.SetPosition(from);
    // The aim has to be set before Launch, because the shot flies the way it faces at that moment.
    p->transform.LookAt(at);
    auto& s = *p->GetComponent<wildlife::EnemyProjectileScript>();
    s.SetStats(20.0f, 7);
    s.Launch();
    return s;
  }
  wildlife::ProjectileManager* manager = nullptr;
  int built = 0;  // copies built in play
};

TEST_F(EnemyProjectileScriptTest, ARangedAttackAimsAShotAtTheTargetThatHitsAndGoesBackToThePool) {
  player->transform.SetPosition(glm::vec3(0, -10, 10));
  // Takes chance out of the hit, so that the player cannot dodge it.
  player->Combat().dodgeChanceModifier = 0.0f;
  Animal archer = Make("Archer", Behave::Aggressive, glm::vec3(0, -10, 0));
  // A name in this list makes the animal a ranged attacker; it must be there before the animal
  // wakes.
  archer.fight->rangedAttackAnimationNames = {"spit"};
  HandOut(archer);
  archer.fight->SetEnabled(true);
  archer.fight->SetNewTarget(&player->gameObject);
  archer.fight->canDoAction = true;
  const int health = sim->vitals.curHealth;
  archer.fight->RangedAttack();
  ASSERT_EQ(manager->arrowObjects.size(), 1u);
  platform::GameObject* shot = manager->arrowObjects[0].Get();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->ActiveSelf());
  EXPECT_FALSE(archer.fight->canDoAction);  // one shot, then the attacker waits
  // From the attacker, at the target a metre above its centre, with the attacker's bite.
  auto& script = *shot->GetComponent<wildlife::EnemyProjectileScript>();
  EXPECT_EQ(shot->transform.Position(), archer.object->transform.Position());
  // The aim climbs 1 over a distance of 10, from (0, -10, 0) to (0, -9, 10), which is why the
  // player is later moved up to -9.
  const glm::vec3 aim = glm::normalize(glm::vec3(0, -9, 10) - archer.object->transform.Position());
  EXPECT_GT(glm::dot(glm::normalize(shot->GetComponent<platform::Rigidbody>()->velocity), aim), 0.9999f);
  EXPECT_EQ(script.projectileDamage, archer.fight->curAttackDamage);
  // The player rises into its path.
  player->transform.SetPosition(glm::vec3(0, -9, 10));
  scene->RunSeconds(1.0f);
  EXPECT_FALSE(shot->ActiveSelf());
  // Exactly one bite's worth is lost, so the shot must not hurt twice while it overlaps the
  // player.
  EXPECT_EQ(sim->vitals.curHealth, health - archer.fight->curAttackDamage);
}

TEST_F(EnemyProjectileScriptTest, ReusedProjectileFliesAlongItsNewAimAndTimesOutAgain) {
  auto& first = Fire(glm::vec3(0, -10, 0), glm::vec3(0, -10, 10));
  scene->RunSeconds(5.1f);  // hit nothing: gone after 5 s
  ASSERT_FALSE(first.gameObject.ActiveSelf());
  // Fired along x after a first flight along z. Any velocity left from that flight would show as a
  // drift in z.
  auto& again = Fire(glm::vec3(50, -10, 0), glm::vec3(60, -10, 0));
  EXPECT_EQ(&again, &first);  // from the pool, not a new copy
  EXPECT_EQ(manager->arrowObjects.size(), 1u);
  scene->RunSeconds(0.5f);
  EXPECT_GT(again.transform.Position().x, 54.0f);
  EXPECT_NEAR(again.transform.Position().z, 0.0f, 0.1f);
  // 5.2 seconds after the second launch in all. The timeout has to start anew with each launch for
  // the shot to be gone now and still flying half a second after it.
  scene->RunSeconds(4.7f);
  EXPECT_FALSE(again.gameObject.ActiveSelf());
}

TEST_F(EnemyProjectileScriptTest, CopiesPreparedBeforePlaySleepAndFlyFirstThenThePoolBuildsAsBefore) {
  std::vector<platform::GameObject*> prepared;
  // Keeps the copies in the order they are made, to compare with the order in which they are
  // handed out.
  sim->prepare = [this, &prepared](const std::string& name) {
    prepared.push_back(&BuildArrow(name));
    return prepared.back();
  };
  manager->preparedArrows = 2;
  // An unusual place and turn, so that a copy left at the origin or unrotated is noticed.
  manager->transform.SetPosition(glm::vec3(3, -10, 3));
  manager->transform.SetRotation(glm::quat(glm::vec3(0, 1, 0)));
  scene->RunFrames(1);  // the manager's Start
  ASSERT_EQ(prepared.size(), 2u);
  EXPECT_EQ(manager->PreparedCount(), 2u);
  for (platform::GameObject* p : prepared) {
    EXPECT_FALSE(p->ActiveSelf());
    // The script must not have woken yet: preparing a copy makes the object but leaves its
    // start-up to the first use.
    EXPECT_FALSE(p->GetComponent<wildlife::EnemyProjectileScript>()->HasAwoken());
  }
  // Prepared copies are counted apart and join this list only when they are handed out.
  EXPECT_TRUE(manager->arrowObjects.empty());

  // Handed out where a copy built now would be, in the order they were prepared.
  platform::GameObject* first = manager->GetEnemyProjectile(0);
  EXPECT_EQ(first, prepared[0]);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->transform.Position(), manager->transform.Position());
  // Two unit quaternions for the same turn have a dot product of 1.
  EXPECT_NEAR(glm::dot(first->transform.Rotation(), manager->transform.Rotation()), 1.0f, 1e-6f);
  first->SetActive(false);
  EXPECT_EQ(manager->GetEnemyProjectile(0), first);  // a flown one before an unflown one
  auto& second = Fire(glm::vec3(0, -10, 0), glm::vec3(0, -10, 10));
  // The first copy was handed out again just above and is still active, so the second prepared one
  // is next.
  EXPECT_EQ(&second.gameObject, prepared[1]);
  EXPECT_EQ(built, 0);
  scene->RunSeconds(0.5f);
  EXPECT_GT(second.transform.Position().z, 5.0f);

  // All in flight and none prepared left: one more is built.
  Fire(glm::vec3(0, -10, 0), glm::vec3(0, -10, 10));
  EXPECT_EQ(built, 1);
  // Two prepared and one built. A shot is added only when no inactive one is left to use.
  EXPECT_EQ(manager->arrowObjects.size(), 3u);
}

TEST_F(EnemyProjectileScriptTest, ARangedAttackerBringsTwoPreparedShotsWhenItFirstWakes) {
  // Not counted in built, so the zero at the end shows that the copies came through this callback.
  sim->prepare = [this](const std::string& name) { return &BuildArrow(name); };
  Animal melee = Make("Melee", Behave::Aggressive, glm::vec3(0, -10, 0));
  Animal ranged = Make("Ranged", Behave::Aggressive, glm::vec3(5, -10, 0));
  ranged.fight->rangedAttackAnimationNames = {"spit"};
  melee.object->SetActive(true);
  // No frame has run here, so the manager's own Start has added nothing and the count comes from
  // the animals alone.
  EXPECT_EQ(manager->PreparedCount(), 0u);
  ranged.object->SetActive(true);
  EXPECT_EQ(manager->PreparedCount(), 2u);
  ranged.object->SetActive(false);
  ranged.object->SetActive(true);
  // Enabling the attacker again must not add two more, or each reuse from the pool would make the
  // stock grow.
  EXPECT_EQ(manager->PreparedCount(), 2u);
  EXPECT_EQ(built, 0);
}

TEST_F(EnemyProjectileScriptTest, WallStopsItWithoutDamage) {
  platform::GameObject& wall = scene->CreateObject("Wall");
  wall.tag = "Wall";
  wall.AddComponent<platform::BoxCollider>().size = glm::vec3(20, 20, 1);
  wall.AddComponent<platform::Rigidbody>().isKinematic = true;
  wall.transform.SetPosition(glm::vec3(0, -10, 5));
  // Right behind the wall in the line of fire, so a shot that passed through would hit the player.
  player->transform.SetPosition(glm::vec3(0, -10, 10));
  const int health = sim->vitals.curHealth;
  auto& shot = Fire(glm::vec3(0, -10, 0), glm::vec3(0, -10, 10));
  scene->RunSeconds(1.0f);
  // One second is well short of the 5-second timeout, so it was the wall that ended the flight.
  EXPECT_FALSE(shot.gameObject.ActiveSelf());
  EXPECT_EQ(sim->vitals.curHealth, health);
}

}  // namespace
}  // namespace tw::test
