#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::app {
namespace {

// Metres kept between the body and the sand: racing along the floor, the next slope comes up
// under the belly before a press up can lift it.
constexpr float kFloorClearance = 3.0f;
constexpr float kCarcassClearance = 1.0f;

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
  if (t.boss || Fears(t.name)) return false;
  // The label's level and the body's size are what a player weighs before a fight.
  const float sizeRatio = t.size / std::max(view_.size, 0.1f);
  if (t.level > view_.level + 2) return false;
  if (sizeRatio > 3.0f && t.level >= view_.level) return false;
  return true;
}

void Autopilot::Remember() {
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::FishSchool && t.kind != SeenThing::Kind::Krill) continue;
    const glm::vec2 at(t.position.x, t.position.z);
    auto near = std::find_if(spots_.begin(), spots_.end(),
                             [&at](const FoodSpot& s) { return glm::length(s.at - at) < 40.0f; });
    if (near != spots_.end()) {
      near->lastSeen = frame_;
    } else if (spots_.size() < kMaxSpots) {
      spots_.push_back({at, frame_});
    }
  }
}

bool Autopilot::Crowded(const SeenThing& prey) const {
  for (const SeenThing& t : view_.things) {
    if (&t != &prey && t.kind == SeenThing::Kind::Animal && t.aggressive &&
        glm::length(t.position - prey.position) < 15.0f)
      return true;
  }
  return false;
}

bool Autopilot::Fears(const std::string& kind) const {
  auto it = feared_.find(kind);
  return it != feared_.end() && it->second > frame_;
}

bool Autopilot::Ignored(const SeenThing& t) const {
  return std::any_of(ignored_.begin(), ignored_.end(), [&](const Ignore& i) {
    return i.object.Get() == t.object.Get() && i.kind == t.kind && i.until > frame_;
  });
}

void Autopilot::Learn() {
  // A fight that costs half the health bar while the foe keeps most of its own is one to avoid
  // for a while; so is the kind that killed us.
  if (goal_ == Goal::Hunt && targetSeen_.kind == SeenThing::Kind::Animal) {
    if (engaged_ != target_.Get()) {
      engaged_ = target_;
      engagedHealth_ = view_.health;
      engagedFrame_ = frame_;
    } else if (engagedHealth_ - view_.health > 0.45f && targetSeen_.health > 0.5f) {
      feared_[targetSeen_.name] = frame_ + kFearFrames;
    }
  } else if (goal_ != Goal::Flee) {
    engaged_.Reset();
  }
  // A chase that leads nowhere is given up.
  if (goal_ == Goal::Hunt) {
    if (chased_ != target_.Get() || chasedKind_ != targetSeen_.kind) {
      chased_ = target_;
      chasedKind_ = targetSeen_.kind;
      chasedFrame_ = frame_;
    } else if (frame_ - chasedFrame_ > kGiveUpFrames) {
      ignored_.push_back({chased_, chasedKind_, frame_ + kIgnoreFrames});
      chased_.Reset();
    }
  }
  std::erase_if(ignored_, [this](const Ignore& i) { return i.until <= frame_ || !i.object; });
}

const SeenThing* Autopilot::Threat() const {
  int fighters = 0;
  for (const SeenThing& t : view_.things) fighters += t.kind == SeenThing::Kind::Animal && t.fighting ? 1 : 0;
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::Animal) continue;
    const bool menacing = t.fighting || (t.aggressive && t.distance < 14.0f);
    if (!menacing) continue;
    // A pack wins against one; hurt, even a fair fight is one to leave until the bar fills.
    if (!CanBeat(t) || fighters >= 2 || (view_.health < 0.35f && t.health > view_.health)) return &t;
  }
  return nullptr;
}

const SeenThing* Autopilot::BestPrey() const {
  const SeenThing* best = nullptr;
  float bestScore = 1e9f;
  for (const SeenThing& t : view_.things) {
    if (Ignored(t)) continue;
    float score = t.distance + std::fabs(t.rise) * 2.0f;
    switch (t.kind) {
      case SeenThing::Kind::Carcass:
        // Each bite of a carcass is worth three fish.
        score -= 30.0f;
        break;
      case SeenThing::Kind::FishSchool:
        if (view_.hunger > 0.95f) score += 20.0f;
        if (view_.hunger < 0.35f) score -= 25.0f;  // starving costs health
        break;
      case SeenThing::Kind::Krill:
        // A whole cloud takes a while and is worth three fish.
        score -= 20.0f;
        break;
      case SeenThing::Kind::Animal:
        if (!CanBeat(t)) continue;
        // Picking a fight while hurt, with a stronger one, with one of a pack or with one that bites
        // first invites losing it: at the lowest levels fights are even trades.
        if (!t.fighting && (view_.health < 0.85f || t.level > view_.level || t.aggressive || Crowded(t)))
          continue;
        // Already fighting us: finish it.
        if (t.fighting) score -= 10.0f;
        // A weak animal is a quick kill; one that does not bite back a safe one.
        score += (t.level - view_.level) * 4.0f + (t.aggressive ? 10.0f : -10.0f);
        if (view_.hunger < 0.35f) score += 25.0f;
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
    if (goal_ != Goal::Dead && engaged_) feared_[targetSeen_.name] = frame_ + 2 * kFearFrames;
    goal_ = Goal::Dead;
    target_.Reset();
    engaged_.Reset();
    return;
  }
  Learn();
  Remember();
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
  if (view_.lockedOn) {
    // Locked on, the stick points where to swim, seen from the camera.
    const float fromView = glm::radians(Wrap(bearing + view_.heading - view_.viewHeading));
    hand_.Stick(glm::vec2(std::sin(fromView), std::cos(fromView)) * std::max(thrust, 0.3f));
    Climb(rise);
    return;
  }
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
  // A body lies on the sand: slowly, the mouth may go down to it.
  const bool toCarcass = goal_ == Goal::Hunt && targetSeen_.kind == SeenThing::Kind::Carcass;
  const float clearance = toCarcass ? kCarcassClearance : kFloorClearance;
  if (view_.seaFloor > -1e8f) wanted = std::max(wanted, view_.seaFloor + clearance);
  if (!breatheAir_) wanted = std::min(wanted, -2.0f);
  // The body keeps drifting after a press: aim at where it is heading.
  const float ahead = wanted - (y + view_.verticalSpeed * 0.5f);
  const bool up = ahead > 0.6f;
  // Never press down into a slope: the body would be driven into the sand.
  const bool down = ahead < -0.6f && view_.position.y > view_.seaFloor + clearance + 1.0f;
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
  // Sprint away from danger; otherwise save the energy for bites.
  const bool chase = goal_ == Goal::Hunt && targetSeen_.kind == SeenThing::Kind::Animal &&
                     targetSeen_.fleeing && targetSeen_.distance > 5.0f && view_.energy > 0.5f;
  const bool sprint = (goal_ == Goal::Flee && view_.energy > 0.25f) || chase;
  if (sprint != view_.sprinting && frame_ >= nextSprintTap_ && view_.alive) {
    if (hand_.Tap("SprintButton")) nextSprintTap_ = frame_ + 30;
  }
  // Past the shelf the sea floor ends in the abyss: whatever the chase, turn back home.
  const glm::vec2 here(view_.position.x, view_.position.z);
  if (goal_ != Goal::Dead && goal_ != Goal::Eat && glm::length(here) > kEdgeRadius) {
    const float home = Wrap(glm::degrees(std::atan2(-here.x, -here.y)) - view_.heading);
    Steer(home, -12.0f - view_.position.y, 1.0f);
    return;
  }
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
      // Full stick away: a body that only turns is caught from behind.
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
      if (targetSeen_.kind == SeenThing::Kind::Krill && distance < targetSeen_.size - 1.5f) {
        // Inside the cloud: hang there and feed until it thins out to nothing.
        hand_.Stick(glm::vec2(0.0f));
        Climb(d.y);
        return;
      }
      const float reach = targetSeen_.size + view_.size + 1.6f;
      if (targetSeen_.kind == SeenThing::Kind::Carcass) {
        // A body that fell where the mouth already was is not offered: back off and come again.
        if (distance < reach && !view_.eatOffered) {
          if (++nearCarcassFrames_ > 45) backOffUntil_ = frame_ + 60;
        } else {
          nearCarcassFrames_ = 0;
        }
        if (frame_ < backOffUntil_) {
          Steer(bearing + 180.0f, d.y, 1.0f);
          return;
        }
      }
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
    case Goal::Wander: {
      // Roam the shelf, where the map shows the reefs, from one spot to another.
      const glm::vec2 here(view_.position.x, view_.position.z);
      if (frame_ >= nextWanderTurn_ || glm::length(wanderPoint_ - here) < 15.0f) {
        // Mostly back to a place where food was seen the longest time ago; now and then
        // somewhere new.
        FoodSpot* oldest = nullptr;
        for (FoodSpot& spot : spots_) {
          if (glm::length(spot.at - here) > 40.0f && (!oldest || spot.lastSeen < oldest->lastSeen))
            oldest = &spot;
        }
        if (oldest && random_.Value() < 0.7f) {
          wanderPoint_ = oldest->at;
          oldest->lastSeen = frame_;
        } else {
          const float angle = random_.Range(0.0f, 6.2831853f);
          const float radius = kShelfRadius * std::sqrt(random_.Value());
          wanderPoint_ = {radius * std::cos(angle), radius * std::sin(angle)};
        }
        wanderDepth_ = random_.Range(-25.0f, -6.0f);
        nextWanderTurn_ = frame_ + 60 * 60;
      }
      const glm::vec2 d = wanderPoint_ - here;
      const float bearing = Wrap(glm::degrees(std::atan2(d.x, d.y)) - view_.heading);
      Steer(bearing, wanderDepth_ - view_.position.y, 1.0f);
      return;
    }
  }
}

}  // namespace tw::app
