/*
 * Moves trigger pairs by writing transforms or a collider's centre, with no velocity involved, and
 * checks which enters and exits the next fixed step reports. The two parameterised suites share
 * one helper, which walks a pair through three gaps and compares the scene's event log after each.
 * The crowd test instead compares what each animal believes it overlaps, built up from its events,
 * with a direct distance check over the whole herd. The bodies are kinematic, so they stay where
 * the test puts them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "physics_test_scene.h"

namespace tw::platform {
namespace {

using testing::Believer;
using ::testing::IsEmpty;
using testing::PhysicsScene;

// ---- moved by their transforms ----

// Spheres of radii adding up to 1.5, set apart by place(gap): 1.2 enters at the next step, 1.4
// stays inside with no events, 1.6 leaves.
template <class Place>
void EntersStaysAndLeaves(PhysicsScene& s, Place place, const std::vector<std::string>& enters,
                          const std::vector<std::string>& exits) {
  // The log must be empty on entry, since it is compared whole and in order.
  place(1.2f);
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(s.log, enters);
  s.log.clear();
  place(1.4f);
  s.scene.RunFixedSteps(1);
  EXPECT_THAT(s.log, IsEmpty());
  place(1.6f);
  s.scene.RunFixedSteps(1);
  EXPECT_EQ(s.log, exits);
}

// Which transform is written to bring the zone and the ball together.
enum class Mover { ZoneTransform, BodyTransform, ZoneParentTransform };

class PhysicsWorldTriggerMoved : public ::testing::TestWithParam<Mover> {};

// Whichever side moves, the events and their order must be the same.
TEST_P(PhysicsWorldTriggerMoved, ATransformMovedIntoATriggerEntersAtTheNextStepAndOutLeaves) {
  PhysicsScene s;
  GameObject& zone = s.Object("zone", {0, 0, 0});
  s.Sphere(zone, 1.0f, true);
  // The reef is made without an event log, so it adds no lines of its own.
  GameObject& reef = s.scene.CreateObject("reef");
  zone.transform.SetParent(&reef.transform);
  GameObject& ball = s.Object("ball", {10, 0, 0});
  s.Body(ball, false).isKinematic = true;
  s.Sphere(ball, 0.5f);
  s.scene.RunFixedSteps(2);
  // Starting 10 apart, the pair must be silent, or the first comparison in the helper would
  // include stray events.
  ASSERT_THAT(s.log, IsEmpty());

  auto place = [&](float x) {
    switch (GetParam()) {
      case Mover::ZoneTransform:
        // The ball waits at x 10, so a gap of 1.2 puts the zone at 8.8.
        zone.transform.SetPosition({10 - x, 0, 0});
        break;
      case Mover::BodyTransform:
        // The zone rests at the origin here, so the ball's x is the gap itself.
        ball.transform.SetPosition({x, 0, 0});
        break;
      case Mover::ZoneParentTransform:
        // The zone's own local position stays zero: its world place changes only through its
        // parent.
        reef.transform.SetPosition({10 - x, 0, 0});
        break;
    }
  };
  EntersStaysAndLeaves(s, place, {"zone enter ball", "ball enter zone"},
                       {"zone exit ball", "ball exit zone"});
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsWorldTriggerMoved,
                         ::testing::Values(Mover::ZoneTransform, Mover::BodyTransform,
                                           Mover::ZoneParentTransform));

// A trigger riding on a body moved on it, the body keeping still: by its own object, or by its
// centre. The pair is found anew from its new place, not from where it was when first listed.
enum class RiderMover { ChildTransform, Center };

class PhysicsWorldTriggerMovedOnItsBody : public ::testing::TestWithParam<RiderMover> {};

TEST_P(PhysicsWorldTriggerMovedOnItsBody, EntersAtTheNextStepAndLeavesWhenMovedOut) {
  PhysicsScene s;
  GameObject& boat = s.Object("boat", {0, 0, 0});
  s.Body(boat, false).isKinematic = true;
  GameObject& net = s.Object("net", {0, 0, 0});
  net.transform.SetParent(&boat.transform);
  // The net has no body of its own. Its sphere belongs to the boat's body, which stays at the
  // origin throughout.
  SphereCollider& sense = s.Sphere(net, 1.0f, true);
  GameObject& buoy = s.Object("buoy", {10, 0, 0});
  s.Sphere(buoy, 0.5f);
  s.scene.RunFixedSteps(2);
  ASSERT_THAT(s.log, IsEmpty());

  auto place = [&](float gap) {
    if (GetParam() == RiderMover::ChildTransform) {
      net.transform.SetLocalPosition({10 - gap, 0, 0});
    } else {
      // No transform changes in this case, so the step has to pick up the new centre from the
      // collider itself.
      sense.center = {10 - gap, 0, 0};
    }
  };
  // The net's events reach the boat too, as the object holding the body. The buoy hears once, and
  // is told of the net, whose collider it met.
  EntersStaysAndLeaves(s, place, {"net enter buoy", "boat enter buoy", "buoy enter net"},
                       {"net exit buoy", "boat exit buoy", "buoy exit net"});
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsWorldTriggerMovedOnItsBody,
                         ::testing::Values(RiderMover::ChildTransform, RiderMover::Center));

// ---- a crowd ----

TEST(PhysicsWorldTriggerCrowd, EveryAnimalBelievesExactlyTheOverlapsOfItsSensesAsTheyMove) {
  // Animals in a tight herd on a floor of water: each a body with a sensing sphere, so that
  // nearly every two overlap, moved about at random by their transforms.
  PhysicsScene s;
  GameObject& water = s.scene.CreateObject("water");
  // The top and bottom faces are at y 1 and -1. The sides, 200 away, are out of reach: an animal
  // drifts at most 15 + 20 · 3 = 75 from the centre.
  s.Box(water, {400, 2, 400}, true);
  constexpr int kAnimals = 60;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-15.0f, 15.0f);
  std::uniform_real_distribution<float> radius(0.5f, 8.0f);
  std::vector<GameObject*> animals;
  std::vector<SphereCollider*> senses;
  // Sized before the loop because the believers write into these sets as the steps run, so the
  // elements must not move. A multiset also exposes an enter reported twice, which a plain set
  // would hide.
  std::vector<std::multiset<const Collider*>> beliefs(kAnimals);
  for (int i = 0; i < kAnimals; ++i) {
    GameObject& a = s.scene.CreateObject("animal " + std::to_string(i));
    a.transform.SetPosition({at(rng), at(rng) * 0.1f, at(rng)});
    s.Body(a, false).isKinematic = true;
    a.AddComponent<Believer>(beliefs[static_cast<size_t>(i)]);
    senses.push_back(&s.Sphere(a, radius(rng), true));
    animals.push_back(&a);
  }
  for (int step = 0; step < 20; ++step) {
    for (GameObject* a : animals) {
      a->transform.SetPosition(a->transform.Position() + glm::vec3(at(rng), at(rng) * 0.1f, at(rng)) * 0.2f);
    }
    s.scene.RunFixedSteps(1);
    for (int i = 0; i < kAnimals; ++i) {
      std::multiset<const Collider*> expected;
      const glm::vec3 p = animals[static_cast<size_t>(i)]->transform.Position();
      // Sphere against slab: a radius of 2 touches the water while the centre is within 3 of y 0.
      if (std::abs(p.y) < 1.0f + senses[static_cast<size_t>(i)]->radius)
        expected.insert(water.GetComponent<BoxCollider>());
      for (int j = 0; j < kAnimals; ++j) {
        if (j == i) continue;
        const float reach = senses[static_cast<size_t>(i)]->radius + senses[static_cast<size_t>(j)]->radius;
        // Both animals of a pair run this check in their own turn, so an event that reached one
        // side alone fails the test.
        if (glm::distance(p, animals[static_cast<size_t>(j)]->transform.Position()) < reach) {
          expected.insert(senses[static_cast<size_t>(j)]);
        }
      }
      ASSERT_EQ(beliefs[static_cast<size_t>(i)], expected) << "animal " << i << " at step " << step;
    }
  }
}

}  // namespace
}  // namespace tw::platform
