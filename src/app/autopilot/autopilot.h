#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "app/autopilot/player_view.h"
#include "app/autopilot/touch_hand.h"
#include "platform/core/random.h"
#include "platform/scene/ref.h"

namespace tw::platform {
class Scene;
class GameObject;
}  // namespace tw::platform

namespace tw::app {

// A scripted player. Before each frame it looks at the screen (PlayerView) and moves its fingers
// (TouchHand): it keeps its vitals up, hunts what it can beat, eats, flees what it cannot beat,
// and plays on after a death. Its only randomness is its own seeded source, so a seed gives one
// game.
class Autopilot {
 public:
  enum class Goal { Wander, Hunt, Eat, Flee, Breathe, Dead };

  explicit Autopilot(uint64_t seed);

  // Call before every frame of the scene (a new scene, after a reload, is picked up).
  void BeforeFrame(platform::Scene& scene);

  Goal CurrentGoal() const { return goal_; }
  static const char* GoalName(Goal goal);
  const PlayerView& View() const { return view_; }
  const SeenThing& Target() const { return targetSeen_; }

 private:
  void Decide();
  void Act();
  void Steer(float bearing, float rise, float thrust);
  void Climb(float rise);
  bool CanBeat(const SeenThing& t) const;
  const SeenThing* Threat() const;
  const SeenThing* BestPrey() const;

  platform::Random random_;
  PlayerView view_;
  TouchHand hand_;
  Goal goal_ = Goal::Wander;
  platform::Ref<platform::GameObject> target_;
  SeenThing targetSeen_;
  glm::vec3 away_{0.0f};
  float wanderBearing_ = 0.0f;
  float wanderDepth_ = -10.0f;
  bool breatheAir_ = false;
  float lastOxygen_ = 1.0f;
  int frame_ = 0;
  int nextLook_ = 0;
  int nextWanderTurn_ = 0;
  int nextBite_ = 0;
  int stuckFrames_ = 0;
  glm::vec3 lastPosition_{0.0f};
  bool verticalHeld_ = false;
};

}  // namespace tw::app
