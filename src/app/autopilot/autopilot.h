#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
  bool Fears(const std::string& kind) const;
  bool Crowded(const SeenThing& prey) const;  // others of a pack near it
  bool Ignored(const SeenThing& t) const;
  void Learn();
  void Remember();
  const SeenThing* Threat() const;
  const SeenThing* BestPrey() const;

  static constexpr int kFearFrames = 3 * 60 * 60;
  static constexpr int kGiveUpFrames = 25 * 60;
  static constexpr int kIgnoreFrames = 60 * 60;

  static constexpr size_t kMaxSpots = 24;

  platform::Random random_;
  // Places where fish or krill were seen, to come back to: a player remembers the reefs.
  struct FoodSpot {
    glm::vec2 at;
    int lastSeen;
  };
  std::vector<FoodSpot> spots_;
  // What experience taught: kinds to keep away from (until a frame), targets not worth chasing.
  std::map<std::string, int> feared_;
  // A chase given up is given up for what the thing was: the body of a foe that got away once
  // is still a meal.
  struct Ignore {
    platform::Ref<platform::GameObject> object;
    SeenThing::Kind kind;
    int until;
  };
  std::vector<Ignore> ignored_;
  platform::Ref<platform::GameObject> engaged_;
  float engagedHealth_ = 1.0f;
  int engagedFrame_ = 0;
  platform::Ref<platform::GameObject> chased_;
  SeenThing::Kind chasedKind_ = SeenThing::Kind::Animal;
  int chasedFrame_ = 0;
  PlayerView view_;
  TouchHand hand_;
  Goal goal_ = Goal::Wander;
  platform::Ref<platform::GameObject> target_;
  SeenThing targetSeen_;
  glm::vec3 away_{0.0f};
  static constexpr float kShelfRadius = 240.0f;
  static constexpr float kEdgeRadius = 420.0f;
  int nearCarcassFrames_ = 0;
  int backOffUntil_ = 0;
  float wanderBearing_ = 0.0f;
  glm::vec2 wanderPoint_{0.0f};
  float wanderDepth_ = -10.0f;
  bool breatheAir_ = false;
  float lastOxygen_ = 1.0f;
  int frame_ = 0;
  int nextLook_ = 0;
  int nextWanderTurn_ = 0;
  int nextBite_ = 0;
  int nextSprintTap_ = 0;
  int stuckFrames_ = 0;
  glm::vec3 lastPosition_{0.0f};
  bool verticalHeld_ = false;
};

}  // namespace tw::app
