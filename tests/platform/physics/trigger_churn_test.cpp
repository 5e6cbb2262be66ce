#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "physics_test_scene.h"

namespace tw::platform {
namespace {

using testing::Believer;
using testing::PhysicsScene;

// An animal: a body on its root, a sensing sphere and two solid fins on children of it.
struct Animal {
  GameObject* root = nullptr;
  GameObject* sense = nullptr;
  SphereCollider* senseCollider = nullptr;
  GameObject* fins[2] = {nullptr, nullptr};
  std::vector<SphereCollider*> finColliders[2];  // the current one last; one being destroyed before it
  Rigidbody* body = nullptr;
  bool bodyGoing = false;  // destroyed at the end of this frame: it still takes part in its step
  std::multiset<const Collider*> belief;
};

struct Seen {
  const Collider* collider;
  int animal;  // -1 for the water
  glm::vec3 center;
  float radius;
};

TEST(PhysicsWorldTriggerChurn, EverySenseBelievesExactlyItsOverlapsWhileCollidersComeGoAndChange) {
  // A herd whose members come and go every step the ways a game's pools and bites make them: an
  // animal switched off and on, its sense or a fin disabled and enabled, a fin destroyed and
  // another made in its place, a child moved to another layer, its body taken away and given
  // back, and once the layer matrix changed. Each step every sense believes, from its enters and
  // leaves alone, exactly the colliders it overlaps under the pairing rule.
  PhysicsScene s;
  s.world.IgnoreLayerCollision(1, 2);
  GameObject& water = s.scene.CreateObject("water");
  const BoxCollider& waterCollider = s.Box(water, {400, 2, 400});
  constexpr int kAnimals = 40;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-12.0f, 12.0f);
  std::uniform_real_distribution<float> radius(0.5f, 5.0f);
  std::uniform_int_distribution<int> pick(0, kAnimals - 1);
  std::uniform_int_distribution<int> what(0, 6);
  std::uniform_int_distribution<int> layer(0, 2);
  std::vector<Animal> animals(kAnimals);
  auto giveBody = [&](Animal& a) {
    a.body = &s.Body(*a.root, false);
    a.body->isKinematic = true;
  };
  for (int i = 0; i < kAnimals; ++i) {
    Animal& a = animals[static_cast<size_t>(i)];
    a.root = &s.scene.CreateObject("animal " + std::to_string(i));
    a.root->transform.SetPosition({at(rng), at(rng) * 0.15f, at(rng)});
    giveBody(a);
    a.sense = &s.scene.CreateObject("sense", &a.root->transform);
    a.sense->AddComponent<Believer>(a.belief);
    a.senseCollider = &s.Sphere(*a.sense, radius(rng), true);
    for (int f = 0; f < 2; ++f) {
      a.fins[f] = &s.scene.CreateObject("fin", &a.root->transform);
      a.fins[f]->transform.SetLocalPosition({f == 0 ? 0.5f : -0.5f, 0, 0});
      a.finColliders[f].push_back(&s.Sphere(*a.fins[f], radius(rng) * 0.3f));
    }
  }

  auto seen = [&](const Collider& c, int animal) {
    const auto* sphere = dynamic_cast<const SphereCollider*>(&c);
    return Seen{&c, animal, c.transform.Position(), sphere ? sphere->radius : 0.0f};
  };
  for (int step = 0; step < 150; ++step) {
    for (Animal& a : animals) {
      a.root->transform.SetPosition(a.root->transform.Position() +
                                    glm::vec3(at(rng), at(rng) * 0.15f, at(rng)) * 0.1f);
    }
    for (int change = 0; change < 6; ++change) {
      Animal& a = animals[static_cast<size_t>(pick(rng))];
      const int f = static_cast<int>(rng() % 2);
      switch (what(rng)) {
        case 0:
          // A body being destroyed does not join again with its object.
          if (!a.bodyGoing) a.root->SetActive(!a.root->ActiveSelf());
          break;
        case 1:
          a.senseCollider->SetEnabled(!a.senseCollider->IsEnabled());
          break;
        case 2:
          a.finColliders[f].back()->SetEnabled(!a.finColliders[f].back()->IsEnabled());
          break;
        case 3:
          (f == 0 ? a.sense : a.fins[rng() % 2])->SetLayer(layer(rng));
          break;
        case 4:
          if (a.finColliders[f].size() == 1) {
            s.scene.Destroy(*a.finColliders[f].back());
            a.finColliders[f].push_back(&s.Sphere(*a.fins[f], radius(rng) * 0.3f));
          }
          break;
        case 5:
          if (a.body && !a.bodyGoing) {
            s.scene.Destroy(*a.body);
            a.bodyGoing = true;
          } else if (!a.body && a.root->ActiveInHierarchy()) {
            giveBody(a);
          }
          break;
        default:
          break;
      }
    }
    if (step == 75) s.world.IgnoreLayerCollision(0, 2);

    // What takes part in the step, as it is now: the bodies are kinematic and stay where they
    // are put. A fin destroyed at the frame's end is not counted: its leaves go out then.
    std::vector<Seen> all;
    all.push_back(seen(waterCollider, -1));
    for (int i = 0; i < kAnimals; ++i) {
      const Animal& a = animals[static_cast<size_t>(i)];
      if (a.senseCollider->IsActiveAndEnabled()) all.push_back(seen(*a.senseCollider, i));
      for (const auto& fin : a.finColliders) {
        if (fin.back()->IsActiveAndEnabled()) all.push_back(seen(*fin.back(), i));
      }
    }
    std::vector<std::multiset<const Collider*>> expected(kAnimals);
    for (int i = 0; i < kAnimals; ++i) {
      const Animal& a = animals[static_cast<size_t>(i)];
      if (!a.senseCollider->IsActiveAndEnabled()) continue;
      const Seen self = seen(*a.senseCollider, i);
      for (const Seen& other : all) {
        if (other.animal == i) continue;  // its own: one body, or neither on a body
        const bool otherOnBody = other.animal >= 0 && animals[static_cast<size_t>(other.animal)].body;
        if (!a.body && !otherOnBody) continue;
        if (s.world.GetIgnoreLayerCollision(a.sense->Layer(), other.collider->gameObject.Layer())) continue;
        const bool touching = other.animal < 0
                                  ? std::abs(self.center.y) < 1.0f + self.radius
                                  : glm::distance(self.center, other.center) < self.radius + other.radius;
        if (touching) expected[static_cast<size_t>(i)].insert(other.collider);
      }
    }
    s.scene.RunFixedSteps(1);
    for (int i = 0; i < kAnimals; ++i) {
      ASSERT_EQ(animals[static_cast<size_t>(i)].belief, expected[static_cast<size_t>(i)])
          << "animal " << i << " after step " << step;
    }

    // The frame's destroys are done.
    for (Animal& a : animals) {
      for (auto& fin : a.finColliders) {
        if (fin.size() == 2) fin.erase(fin.begin());
      }
      if (a.bodyGoing) {
        a.body = nullptr;
        a.bodyGoing = false;
      }
    }
  }
}

}  // namespace
}  // namespace tw::platform
