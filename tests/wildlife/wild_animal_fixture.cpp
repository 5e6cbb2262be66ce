/*
 * Builds wild animals and the player body that perimeter checks need, on top of a started game.
 * SetUp must run first, since it adds the physics world and parks the player far off. Make then
 * assembles an animal that is switched off, HandOut brings it to life, and PlacePlayer moves the
 * player and steps physics so that triggers fire.
 */
#include "wildlife/wild_animal_fixture.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"
#include "wildlife/perimeter_detection_script.h"

namespace tw::test {

// The order matters if more than one behaviour is on: fight hides flee, and flee hides idle. A
// result of "fight" therefore does not show that the others are off.
std::string WildAnimalFixture::Animal::Mode() const {
  if (fight->IsEnabled()) return "fight";
  if (evasive->IsEnabled()) return "flee";
  if (idle->IsEnabled()) return "idle";
  return "";
}

void WildAnimalFixture::SetUp() {
  StartGame();
  physics = &scene->AddSystem<platform::PhysicsWorld>(*scene);
  // Without gravity the animals' bodies keep their depth, so distances change through behaviour
  // and not through falling.
  physics->SetGravity(glm::vec3(0.0f));
  platform::GameObject& p = player->gameObject;
  p.tag = "Player";
  auto& body = p.AddComponent<platform::Rigidbody>();
  body.isKinematic = true;
  p.AddComponent<platform::SphereCollider>().radius = 0.5f;
  // At z -200 the player is some 220 units from animals placed near z 20, so no perimeter is
  // breached until a test moves it.
  p.transform.SetPosition(glm::vec3(0.0f, -10.0f, -200.0f));
}

WildAnimalFixture::Animal WildAnimalFixture::Make(const std::string& name, Behave behave,
                                                  const glm::vec3& position, int enemyIndex, Kind kind,
                                                  bool boss) {
  // The object stays off until HandOut activates it, so its components can be filled in before
  // they run.
  platform::GameObject& o = scene->CreateObject(name, nullptr, false);
  o.tag = "Enemy";
  o.transform.SetPosition(position);
  o.AddComponent<platform::SphereCollider>().radius = 0.5f;
  o.AddComponent<platform::Rigidbody>();
  Animal a;
  a.object = &o;
  a.controller = &o.AddComponent<Controller>();
  a.controller->myBehavior = behave;
  a.controller->enemyIndex = enemyIndex;
  a.controller->myEnemyType = kind;
  a.controller->animationClips = {{"Idle", 1.0f, true}, {"Walk", 1.0f, true}, {"Bite", 0.6f, false},
                                  {"Hit", 0.4f, false}, {"Die", 1.0f, false}, {"Run", 1.0f, true}};
  a.idle = &o.AddComponent<wildlife::EnemyIdleBehavior>();
  a.idle->idleAnimationNames = {"Idle"};
  a.idle->walkAnimationName = "Walk";
  a.idle->runAnimationName = "Run";
  a.evasive = &o.AddComponent<wildlife::EnemyEvasiveBehavior>();
  a.evasive->runClipName = "Run";
  // Evasive and fight start disabled, leaving idle as the behaviour that HandOut turns on;
  // something else has to enable these two later.
  a.evasive->SetEnabled(false);
  a.fight = &o.AddComponent<wildlife::EnemyAggressiveScript>();
  a.fight->SetEnabled(false);
  a.fight->maxHealth = 60;
  a.fight->attackDamage = 5;
  a.fight->isBoss = boss;
  a.fight->idleAnimationName = "Idle";
  a.fight->walkForwardAnimationName = "Walk";
  a.fight->walkBackwardAnimationName = "Walk";
  a.fight->attackAnimationNames = {"Bite"};
  a.fight->hitAnimationNames = {"Hit"};
  a.fight->deathAnimationName = "Die";
  // The trigger sits on a child so that it follows the animal while staying apart from the solid
  // 0.5 sphere on the animal itself.
  platform::GameObject& perimeter = scene->CreateObject(name + "Perimeter", &o.transform);
  auto& trigger = perimeter.AddComponent<platform::SphereCollider>();
  trigger.radius = 12.0f;
  trigger.isTrigger = true;
  perimeter.AddComponent<wildlife::PerimeterDetectionScript>().myBehaviorController = a.controller;
  // The animal starts as a pack of one; a group replaces this through SetInitialParameters.
  a.controller->myPackDinos = {&o};
  return a;
}

void WildAnimalFixture::HandOut(Animal& a, int playerLevel) {
  // Level stats are set before activation, so the animal is never active with the plain values
  // from Make.
  a.fight->UpdateStatsForLevel(playerLevel);
  a.object->SetActive(true);
  a.idle->SetEnabled(true);
}

void WildAnimalFixture::PlacePlayer(const glm::vec3& position) {
  player->transform.SetPosition(position);
  // Setting the transform alone reports nothing. Two fixed steps let the trigger fire while
  // leaving the animals hardly any time to move, so callers can check the mode at once.
  scene->RunFixedSteps(2);
}

platform::GameObject& WildAnimalFixture::MakeMate(const glm::vec3& position) {
  platform::GameObject& m = scene->CreateObject("Mate");
  m.tag = "Mate";
  m.transform.SetPosition(position);
  m.AddComponent<platform::Rigidbody>().isKinematic = true;
  m.AddComponent<platform::SphereCollider>().radius = 0.5f;
  return m;
}

}  // namespace tw::test
