#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace tw::platform {
class Scene;
class GameObject;
}  // namespace tw::platform

namespace tw::app {

// A bearing in degrees brought into [-180, 180] by whole turns.
float Wrap(float degrees);

// One thing on screen the autopilot may act on, as a player sees it.
struct SeenThing {
  enum class Kind { Animal, Carcass, FishSchool, Krill, Chest };
  Kind kind = Kind::Animal;
  platform::Ref<platform::GameObject> object;
  std::string name;  // the kind's name, as its look tells it
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  float bearing = 0.0f;  // degrees off the view's heading, positive to the right
  float rise = 0.0f;     // metres above the player
  int level = 0;         // the level on its label
  float size = 1.0f;     // body radius in metres
  float health = 1.0f;   // its health bar, 0..1
  bool aggressive = false;
  bool fleeing = false;
  bool fighting = false;  // turned on the player
  bool boss = false;
};

// What the screen shows the autopilot this frame: the HUD's vitals bars, the own animal and the
// camera, and the animals and food in view (near, in front of the camera, not behind the sea
// floor). It never reads what a player could not see.
class PlayerView {
 public:
  float viewDistance = 70.0f;  // beyond this the water's fog hides everything
  float halfViewAngle = 65.0f;
  float nearSense = 8.0f;  // this close a thing is noticed whatever the view

  // False when there is no player to look through (no manager or no animal).
  bool Look(platform::Scene& scene);
  // Between looks: where the own animal is now and where it faces.
  void Track();
  // The sand's height under a point of the sea, as the view and the islands rising out of the
  // water show it; very low where nothing is found.
  float FloorAt(glm::vec2 xz) const;

  // HUD bars, 0..1.
  float health = 1.0f;
  float hunger = 1.0f;
  float thirst = 1.0f;
  float energy = 1.0f;
  float oxygen = 1.0f;
  bool alive = true;
  int level = 1;            // the stats panel's level
  float experience = 0;     // the experience bar, 0..1 (0 when the HUD has none)
  bool eatOffered = false;  // the eat button is shown
  bool eating = false;      // the eat meter is filling
  bool sprinting = false;   // the sprint's wake and wide view
  bool lockedOn = false;    // the view swings to a foe and the stick points the way to swim

  glm::vec3 position{0.0f};
  float verticalSpeed = 0.0f;  // metres per second, as the scenery drifts by
  glm::vec3 viewForward{0.0f, 0.0f, 1.0f};
  float heading = 0.0f;      // degrees, the animal's yaw
  float noseUp = 0.0f;       // how far its nose points up: the sine of the angle
  float viewHeading = 0.0f;  // degrees, the camera's yaw
  float size = 0.5f;
  float seaFloor = -1e9f;    // floor height under the animal, from the ground below it
  float floorAhead = -1e9f;  // the same, a few body lengths ahead
  bool inWater = true;
  bool breathesAir = false;

  std::vector<SeenThing> things;
  std::vector<glm::vec3> dens;  // centres of the coves in sight, nearest first
  // Every cove of the sea: landmarks a player learns where to find.
  const std::vector<glm::vec3>& Coves() const { return allDens_; }

 private:
  platform::Scene* scene_ = nullptr;
  std::vector<glm::vec3> allDens_;  // coves do not move: gathered once per scene
  platform::Ref<platform::GameObject> self_;
  std::vector<platform::Ref<platform::GameObject>> remembered_;
  std::vector<platform::Ref<platform::GameObject>> animals_;  // out in the sea this frame, and remembered
  std::vector<const platform::GameObject*> listed_;           // the sea's list of them, sorted
  void AddIfSeen(platform::Scene& scene, SeenThing thing, const glm::vec3& eye);
};

}  // namespace tw::app
