#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::app {
namespace {

// Frames between two looks at the screen: a player glances, and looking costs ray casts.
constexpr int kLookEvery = 4;

float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

}  // namespace

Autopilot::Autopilot(uint64_t seed) : random_(seed ^ 0x6a09e667f3bcc909ULL) {}

const char* Autopilot::GoalName(Goal goal) {
  switch (goal) {
    case Goal::Wander:
      return "wander";
    case Goal::Hunt:
      return "hunt";
    case Goal::Eat:
      return "eat";
    case Goal::Flee:
      return "flee";
    case Goal::Breathe:
      return "breathe";
    case Goal::Dead:
      return "dead";
  }
  return "";
}

void Autopilot::BeforeFrame(platform::Scene& scene) {
  if (hand_.AttachedTo() != &scene) {
    hand_.Attach(scene);
    goal_ = Goal::Wander;
    target_.Reset();
    nextLook_ = 0;
  }
  ++frame_;
  if (frame_ >= nextLook_) {
    nextLook_ = frame_ + kLookEvery;
    if (!view_.Look(scene)) {
      hand_.LetGo();
      return;
    }
    Decide();
  } else {
    view_.Track();
  }
  Act();
}

bool Autopilot::CanBeat(const SeenThing& t) const {
  if (t.boss) return false;
  // The label's level and the body's size are what a player weighs before a fight.
  const float sizeRatio = t.size / std::max(view_.size, 0.1f);
  if (t.level > view_.level + 1) return false;
  if (sizeRatio > 2.5f && t.level >= view_.level) return false;
  return true;
}

const SeenThing* Autopilot::Threat() const {
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::Animal) continue;
    const bool menacing = t.fighting || (t.aggressive && t.distance < 14.0f);
    if (!menacing) continue;
    if (!CanBeat(t) || (view_.health < 0.3f && t.health > view_.health)) return &t;
  }
  return nullptr;
}

const SeenThing* Autopilot::BestPrey() const {
  const SeenThing* best = nullptr;
  float bestScore = 1e9f;
  for (const SeenThing& t : view_.things) {
    float score = t.distance + std::fabs(t.rise) * 2.0f;
    switch (t.kind) {
      case SeenThing::Kind::Carcass:
        score -= 15.0f;
        break;
      case SeenThing::Kind::FishSchool:
        if (view_.hunger > 0.95f) score += 20.0f;
        break;
      case SeenThing::Kind::Krill:
        if (view_.hunger > 0.9f) continue;
        score += 10.0f;
        break;
      case SeenThing::Kind::Animal:
        if (!CanBeat(t)) continue;
        // Already fighting us: finish it.
        if (t.fighting) score -= 10.0f;
        // A weak animal is a quick kill; a fleeing one a long chase.
        score += (t.level - view_.level) * 4.0f + (t.fleeing ? 15.0f : 0.0f);
        break;
    }
    if (score < bestScore) {
      bestScore = score;
      best = &t;
    }
  }
  return best;
}

void Autopilot::Decide() {
  if (!view_.alive) {
    goal_ = Goal::Dead;
    target_.Reset();
    return;
  }
  const bool losingAir = view_.oxygen < lastOxygen_ - 1e-5f && view_.oxygen < 0.6f;
  lastOxygen_ = view_.oxygen;
  if (view_.eatOffered && !Threat()) {
    goal_ = Goal::Eat;
    return;
  }
  if (const SeenThing* threat = Threat()) {
    goal_ = Goal::Flee;
    targetSeen_ = *threat;
    target_ = targetSeen_.object;
    return;
  }
  if (losingAir) {
    goal_ = Goal::Breathe;
    return;
  }
  if (const SeenThing* prey = BestPrey()) {
    goal_ = Goal::Hunt;
    targetSeen_ = *prey;
    target_ = prey->object;
    return;
  }
  goal_ = Goal::Wander;
  target_.Reset();
}

void Autopilot::Steer(float bearing, float rise, float thrust) {
  bearing = Wrap(bearing);
  const float turn = std::clamp(bearing / 40.0f, -1.0f, 1.0f);
  float forward = thrust * (1.0f - 0.6f * std::fabs(turn));
  if (std::fabs(bearing) > 100.0f) forward = 0.25f * thrust;
  hand_.Stick({turn, std::max(forward, 0.06f)});
  Climb(rise);
}

void Autopilot::Climb(float rise) {
  // Gills breathe only under water, and the sand is no place to swim: stay between the two.
  const float y = view_.position.y;
  float wanted = y + rise;
  if (view_.seaFloor > -1e8f) wanted = std::max(wanted, view_.seaFloor + 2.0f);
  if (!breatheAir_) wanted = std::min(wanted, -2.0f);
  // The body keeps drifting after a press: aim at where it is heading.
  const float ahead = wanted - (y + view_.verticalSpeed * 0.5f);
  const bool up = ahead > 0.6f;
  const bool down = ahead < -0.6f;
  if (up) {
    hand_.Hold("SwimUpButton");
  } else {
    hand_.Release("SwimUpButton");
  }
  if (down) {
    hand_.Hold("SwimDownButton");
  } else {
    hand_.Release("SwimDownButton");
  }
}

void Autopilot::Act() {
  if (goal_ != Goal::Eat) hand_.Release("EatButton");
  switch (goal_) {
    case Goal::Dead:
      hand_.LetGo();
      return;
    case Goal::Eat:
      hand_.Stick(glm::vec2(0.0f));
      Climb(0.0f);
      hand_.Hold("EatButton");
      return;
    case Goal::Flee:
      Steer(targetSeen_.bearing + 180.0f, -targetSeen_.rise, 1.0f);
      return;
    case Goal::Breathe:
      // Up to the surface if the bar falls under water, down into it if it falls above.
      breatheAir_ = view_.position.y < -0.5f;
      Steer(wanderBearing_, breatheAir_ ? -view_.position.y + 1.0f : -4.0f, 1.0f);
      return;
    case Goal::Hunt: {
      const platform::GameObject* o = target_.Get();
      if (!o || !o->ActiveInHierarchy()) {
        goal_ = Goal::Wander;
        return;
      }
      // Between looks the target keeps moving: follow it on screen.
      const glm::vec3 d = o->transform.Position() - view_.position;
      const float distance = glm::length(d);
      const float bearing = Wrap(glm::degrees(std::atan2(d.x, d.z)) - view_.heading);
      const float reach = targetSeen_.size + view_.size + 1.6f;
      // Close by, turn on the spot: circling a fish at full speed never reaches it.
      float thrust = distance < reach ? 0.3f : 1.0f;
      if (distance < reach + 3.0f && std::fabs(bearing) > 25.0f) thrust = 0.0f;
      Steer(bearing, d.y, thrust);
      // The bite lunges a little: snap only when the prey is right before the mouth.
      const float ahead = distance * std::cos(glm::radians(bearing));
      const float aside = distance * std::fabs(std::sin(glm::radians(bearing)));
      const bool inMouth = ahead > -0.2f && ahead < reach && aside < targetSeen_.size + 0.5f &&
                           std::fabs(d.y) < targetSeen_.size + 0.7f;
      if (inMouth && view_.energy > 0.05f && frame_ >= nextBite_) {
        if (hand_.Tap("BiteButton")) nextBite_ = frame_ + 36 + random_.Range(0, 6);
      }
      return;
    }
    case Goal::Wander:
      if (frame_ >= nextWanderTurn_) {
        wanderBearing_ = random_.Range(-120.0f, 120.0f);
        wanderDepth_ = random_.Range(-40.0f, -4.0f);
        nextWanderTurn_ = frame_ + 120 + random_.Range(0, 360);
      }
      Steer(wanderBearing_, wanderDepth_ - view_.position.y, 1.0f);
      wanderBearing_ *= 0.97f;
      return;
  }
}

}  // namespace tw::app
