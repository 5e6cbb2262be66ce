#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/autopilot/player_view.h"
#include "app/autopilot/points_spender.h"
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
  float DeepestBearing() const;  // degrees off the heading toward the deepest water around
  // What earlier fights showed of a kind, at level 1 against level 1: how much of its health bar
  // one bite takes and how much of the own bar its bites take each second (negative: not seen).
  struct KindNotes {
    float perBite = -1.0f;
    float hurt = -1.0f;
  };
  float PerBite(const SeenThing& t) const;
  float HurtRate(const SeenThing& t) const;
  float FightSeconds(const SeenThing& t) const;
  // The share of the own health bar a fight with everything biting now (and extra) would cost.
  float BrawlCost(const SeenThing* extra) const;
  void Note(const std::string& kind, float KindNotes::*field, float value, float normal);
  const SeenThing* Find(const platform::GameObject* object, SeenThing::Kind kind) const;
  bool Crowded(const SeenThing& prey) const;  // others of a pack near it
  bool Ignored(const SeenThing& t) const;
  void Learn();
  void Remember();
  const SeenThing* Threat() const;
  const SeenThing* BestPrey() const;

  static constexpr int kHurtWindow = 3 * 60;
  static constexpr int kBodyFrames = 45 * 60;  // a body lies about this long
  static constexpr int kDenEvery = 6 * 60 * 60;
  static constexpr float kBiteSeconds = 0.7f;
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
  std::map<std::string, KindNotes> notes_;
  platform::Ref<platform::GameObject> bitten_;
  float bittenHealth_ = 1.0f;
  platform::Ref<platform::GameObject> hurtBy_;
  float hurtFrom_ = 1.0f;
  int hurtSince_ = 0;
  // A chase given up is given up for what the thing was: the body of a foe that got away once
  // is still a meal.
  struct Ignore {
    platform::Ref<platform::GameObject> object;
    SeenThing::Kind kind;
    int until;
  };
  std::vector<Ignore> ignored_;
  platform::Ref<platform::GameObject> chased_;
  SeenThing::Kind chasedKind_ = SeenThing::Kind::Animal;
  int chasedFrame_ = 0;
  PlayerView view_;
  TouchHand hand_;
  // Points are spent in the menu after each level reached, at a quiet moment.
  PointsSpender spender_;
  // The first point comes at level 3: below it the menu has nothing to spend.
  static constexpr int kFirstPointLevel = 3;
  int visitedLevel_ = kFirstPointLevel - 1;
  Goal goal_ = Goal::Wander;
  platform::Ref<platform::GameObject> target_;
  SeenThing targetSeen_;
  glm::vec3 away_{0.0f};
  static constexpr float kShelfRadius = 240.0f;
  static constexpr float kEdgeRadius = 420.0f;
  int nearCarcassFrames_ = 0;
  int eatHeld_ = 0;
  bool toDen_ = false;
  int denVisit_ = -kDenEvery;
  platform::Ref<platform::GameObject> body_;
  SeenThing bodySeen_;
  int bodyFrame_ = 0;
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
