#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/physics/physics_world.h"
#include "support/sim_fixture.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"

namespace tw::test {

// A started game with real physics, a player body and wild animals built as a pool hands them out.
class WildAnimalFixture : public SimFixture {
 public:
  using Controller = wildlife::EnemyBehaviorController;
  using Behave = Controller::BehaveType;
  using Kind = Controller::EnemyType;

 protected:
  struct Animal {
    platform::GameObject* object = nullptr;
    Controller* controller = nullptr;
    wildlife::EnemyIdleBehavior* idle = nullptr;
    wildlife::EnemyEvasiveBehavior* evasive = nullptr;
    wildlife::EnemyAggressiveScript* fight = nullptr;

    // Which behaviour runs: "idle", "flee", "fight", "" for none.
    std::string Mode() const;
  };

  void SetUp() override;

  // A pooled animal, not yet handed out.
  Animal Make(const std::string& name, Behave behave, const glm::vec3& position, int enemyIndex = 20,
              Kind kind = Kind::fish, bool boss = false);
  // As a pool hands it out: level stats, idle on, active.
  void HandOut(Animal& a, int playerLevel = 1);
  // Moves the player there and lets physics report the perimeters it enters.
  void PlacePlayer(const glm::vec3& position);
  platform::GameObject& MakeMate(const glm::vec3& position);

  platform::PhysicsWorld* physics = nullptr;
};

}  // namespace tw::test
