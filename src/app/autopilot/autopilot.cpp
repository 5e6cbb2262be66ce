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
// Sand this close under the water line is the edge of an island.
constexpr float kShallows = -3.5f;

// Frames between two looks at the screen: a player glances, and looking costs ray casts.
constexpr int kLookEvery = 4;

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
    spender_.Reset();
    visitedLevel_ = kFirstPointLevel - 1;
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

// What a fight costs is weighed from what the screen showed in earlier ones: how much of a kind's
// health bar one bite takes and how fast its bites empty the own bar. Levels scale both, as the
// labels promise: a higher level is tougher and bites harder, the own level bites harder.
float Autopilot::PerBite(const SeenThing& t) const {
  const float ratio = (1.0f + (static_cast<float>(view_.level) - 1.0f) / 5.0f) /
                      (1.0f + (static_cast<float>(std::max(t.level, 1)) - 1.0f) / 6.0f);
  auto it = notes_.find(t.name);
  if (it != notes_.end() && it->second.perBite > 0.0f) return it->second.perBite * ratio;
  // Never bitten yet: the bigger the body, the more bites it takes.
  const float bites = 20.0f * std::max(t.size, 0.2f);
  return ratio / bites;
}

float Autopilot::HurtRate(const SeenThing& t) const {
  const float ratio = (1.0f + (static_cast<float>(std::max(t.level, 1)) - 1.0f) / 4.0f) /
                      (1.0f + (static_cast<float>(view_.level) - 1.0f) / 6.0f);
  auto it = notes_.find(t.name);
  if (it != notes_.end() && it->second.hurt >= 0.0f) return it->second.hurt * ratio;
  return (0.012f + 0.01f * std::max(t.size, 0.2f)) * ratio;
}

float Autopilot::FightSeconds(const SeenThing& t) const {
  return std::max(t.health, 0.0f) / std::max(PerBite(t), 1e-3f) * kBiteSeconds;
}

void Autopilot::Note(const std::string& kind, float KindNotes::*field, float value, float normal) {
  KindNotes& n = notes_[kind];
  float& v = n.*field;
  const float x = value * normal;
  v = v < 0.0f ? x : v + 0.3f * (x - v);
}

void Autopilot::Remember() {
  // Where a body was last seen: chased off it or turned away, a player comes back to the kill.
  bool bodyInSight = false;
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::Carcass) continue;
    if (t.object.Get() == body_.Get() || !body_ ||
        t.distance < glm::length(bodySeen_.position - view_.position)) {
      body_ = t.object;
      bodySeen_ = t;
      bodyFrame_ = frame_;
    }
    bodyInSight |= t.object.Get() == body_.Get();
  }
  // Close by, it would be in sight: eaten, gone, or no body any more.
  const bool near = glm::length(bodySeen_.position - view_.position) < view_.nearSense - 1.0f;
  if (body_ && ((!bodyInSight && near) || frame_ - bodyFrame_ > kBodyFrames)) body_.Reset();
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

bool Autopilot::Ignored(const SeenThing& t) const {
  return std::any_of(ignored_.begin(), ignored_.end(), [&](const Ignore& i) {
    return i.object.Get() == t.object.Get() && i.kind == t.kind && i.until > frame_;
  });
}

void Autopilot::Learn() {
  const float myLevel = static_cast<float>(view_.level);
  // Each drop of the target's health bar is one bite that landed.
  if (goal_ == Goal::Hunt && targetSeen_.kind == SeenThing::Kind::Animal) {
    const SeenThing* now = Find(target_.Get(), SeenThing::Kind::Animal);
    if (now && bitten_ == target_.Get()) {
      const float drop = bittenHealth_ - now->health;
      if (drop > 1e-4f && drop < 0.5f) {
        const float level = static_cast<float>(std::max(now->level, 1));
        Note(now->name, &KindNotes::perBite, drop,
             (1.0f + (level - 1.0f) / 6.0f) / (1.0f + (myLevel - 1.0f) / 5.0f));
      }
    }
    bitten_ = target_;
    bittenHealth_ = now ? now->health : 1.0f;
  } else {
    bitten_.Reset();
  }
  // The own bar while one animal alone bites: how fast that kind empties it.
  const SeenThing* biter = nullptr;
  int biters = 0;
  for (const SeenThing& t : view_.things) {
    if (t.kind == SeenThing::Kind::Animal && t.fighting && t.distance < 6.0f) {
      biter = &t;
      ++biters;
    }
  }
  if (biters != 1 || biter->object.Get() != hurtBy_.Get()) {
    hurtBy_ = biters == 1 ? biter->object : platform::Ref<platform::GameObject>();
    hurtFrom_ = view_.health;
    hurtSince_ = frame_;
  } else if (frame_ - hurtSince_ >= kHurtWindow) {
    const float rate =
        std::max(hurtFrom_ - view_.health, 0.0f) / (static_cast<float>(frame_ - hurtSince_) / 60.0f);
    const float level = static_cast<float>(std::max(biter->level, 1));
    Note(biter->name, &KindNotes::hurt, rate,
         (1.0f + (myLevel - 1.0f) / 6.0f) / (1.0f + (level - 1.0f) / 4.0f));
    hurtFrom_ = view_.health;
    hurtSince_ = frame_;
  }
  // A chase that leads nowhere is given up.
  if (goal_ == Goal::Hunt) {
    if (chased_ != target_.Get() || chasedKind_ != targetSeen_.kind) {
      chased_ = target_;
      chasedKind_ = targetSeen_.kind;
      chasedFrame_ = frame_;
    } else if (targetSeen_.fighting) {
      chasedFrame_ = frame_;  // a fight is no chase: it comes to us
    } else if (frame_ - chasedFrame_ > kGiveUpFrames) {
      ignored_.push_back({chased_, chasedKind_, frame_ + kIgnoreFrames});
      chased_.Reset();
    }
  }
  std::erase_if(ignored_, [this](const Ignore& i) { return i.until <= frame_ || !i.object; });
}

const SeenThing* Autopilot::Find(const platform::GameObject* object, SeenThing::Kind kind) const {
  for (const SeenThing& t : view_.things) {
    if (t.object.Get() == object && t.kind == kind) return &t;
  }
  return nullptr;
}

float Autopilot::BrawlCost(const SeenThing* extra) const {
  // Everything that bites at once, each until it is beaten in turn: the bar it all costs.
  float seconds = 0.0f;
  float rate = 0.0f;
  bool counted = false;
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::Animal) continue;
    const bool joins = t.fighting ? t.distance < 25.0f : (t.aggressive && t.distance < 12.0f);
    if (!joins && &t != extra) continue;
    counted |= &t == extra;
    seconds += FightSeconds(t);
    rate += HurtRate(t);
  }
  if (extra && !counted) {
    seconds += FightSeconds(*extra);
    rate += HurtRate(*extra);
  }
  return seconds * rate;
}

const SeenThing* Autopilot::Threat() const {
  const SeenThing* nearest = nullptr;
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::Animal) continue;
    const bool menacing = t.fighting || (t.aggressive && t.distance < 12.0f);
    if (!menacing) continue;
    if (t.boss) return &t;
    if (!nearest) nearest = &t;
  }
  if (!nearest) return nullptr;
  // Away only from a fight that would empty the bar, and only with the breath to sprint: a fish
  // that swims off slowly is bitten from behind all the way.
  const float cost = BrawlCost(nullptr);
  if (cost < view_.health - 0.1f || view_.energy < 0.2f) return nullptr;
  return nearest;
}

const SeenThing* Autopilot::BestPrey() const {
  const SeenThing* best = nullptr;
  float bestScore = 1e9f;
  for (const SeenThing& t : view_.things) {
    if (Ignored(t)) continue;
    float score = t.distance + std::fabs(t.rise) * 2.0f;
    switch (t.kind) {
      case SeenThing::Kind::Chest:
        continue;  // not food
      case SeenThing::Kind::Carcass:
        // Each bite of a carcass is worth three fish.
        score -= 40.0f;
        break;
      case SeenThing::Kind::FishSchool:
        if (view_.hunger > 0.95f) score += 20.0f;
        if (view_.hunger < 0.35f) score -= 25.0f;  // starving costs health
        break;
      case SeenThing::Kind::Krill:
        // A whole cloud takes a while and is worth three fish.
        score -= 20.0f;
        break;
      case SeenThing::Kind::Animal: {
        if (t.boss) continue;
        // A kill leaves a body worth nine fish; worth a fight that leaves most of the bar.
        const float cost = BrawlCost(&t);
        const float margin = t.fighting ? 0.1f : 0.45f;
        if (cost > view_.health - margin) continue;
        score += cost * 60.0f - (t.fighting ? 30.0f : 15.0f);
        if (view_.hunger < 0.35f && !t.fighting) score += 25.0f;
        break;
      }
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
    // Killed in a fight: the foe bites harder than it seemed.
    if (goal_ != Goal::Dead && (goal_ == Goal::Flee || goal_ == Goal::Hunt) &&
        targetSeen_.kind == SeenThing::Kind::Animal) {
      KindNotes& n = notes_[targetSeen_.name];
      n.hurt = std::max(n.hurt, 0.0f) * 1.5f + 0.01f;
    }
    goal_ = Goal::Dead;
    target_.Reset();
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
  breatheAir_ = false;  // the way to the air is only taken while the bar falls
  // A chest on the sand is worth more than a meal: swim onto it and it opens.
  for (const SeenThing& t : view_.things) {
    if (t.kind != SeenThing::Kind::Chest || Ignored(t)) continue;
    goal_ = Goal::Hunt;
    targetSeen_ = t;
    target_ = t.object;
    return;
  }
  if (const SeenThing* prey = BestPrey()) {
    goal_ = Goal::Hunt;
    targetSeen_ = *prey;
    target_ = prey->object;
    return;
  }
  if (body_ && !Ignored(bodySeen_)) {
    goal_ = Goal::Hunt;
    targetSeen_ = bodySeen_;
    target_ = body_;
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
  if (view_.sprinting) {
    // Sprinting, the body swims flat out where its nose points and the stick tips the nose: a
    // push forward dives. Hold it at the slope that leads to the wanted depth.
    const float slope = std::clamp(rise / 12.0f, -0.6f, 0.6f);
    hand_.Stick({turn, std::clamp((view_.noseUp - slope) * 3.0f, -1.0f, 1.0f)});
    Climb(rise);
    return;
  }
  float forward = thrust * (1.0f - 0.6f * std::fabs(turn));
  if (std::fabs(bearing) > 100.0f) forward = 0.25f * thrust;
  hand_.Stick({turn, std::max(forward, 0.06f)});
  Climb(rise);
}

float Autopilot::DeepestBearing() const {
  float best = 0.0f;
  float deepest = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const float bearing = static_cast<float>(i) * 45.0f;
    const float a = glm::radians(view_.heading + bearing);
    const glm::vec2 at =
        glm::vec2(view_.position.x, view_.position.z) + 20.0f * glm::vec2(std::sin(a), std::cos(a));
    const float floor = view_.FloorAt(at);
    if (floor < deepest) {
      deepest = floor;
      best = bearing;
    }
  }
  return Wrap(best);
}

void Autopilot::Climb(float rise) {
  // Gills breathe only under water, and the sand is no place to swim: stay between the two.
  const float y = view_.position.y;
  float wanted = y + rise;
  // A body lies on the sand: slowly, the mouth may go down to it.
  const bool toCarcass =
      (goal_ == Goal::Hunt || goal_ == Goal::Eat) &&
      (targetSeen_.kind == SeenThing::Kind::Carcass || targetSeen_.kind == SeenThing::Kind::Chest);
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
  // Danger closes the menu; a quiet moment after a new level opens it.
  const bool quiet = goal_ == Goal::Wander || (goal_ == Goal::Hunt && !targetSeen_.fighting);
  if (!quiet) {
    spender_.Leave();
  } else if (view_.level > visitedLevel_ && !spender_.Busy()) {
    visitedLevel_ = view_.level;
    spender_.Visit();
  }
  if (spender_.Busy()) {
    // Hands off the controls while the thumb is on the menu.
    hand_.Stick(glm::vec2(0.0f));
    hand_.Release("SwimUpButton");
    hand_.Release("SwimDownButton");
    hand_.Release("EatButton");
    spender_.Act(hand_);
    return;
  }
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
  // Gills are no use on the sand of an island: keep off the shallows, and flop back into the
  // sea when stranded.
  if (goal_ != Goal::Dead && goal_ != Goal::Eat &&
      (!view_.inWater || view_.floorAhead > kShallows || view_.seaFloor > kShallows)) {
    Steer(DeepestBearing(), -6.0f - view_.position.y, 1.0f);
    return;
  }
  switch (goal_) {
    case Goal::Dead:
      hand_.LetGo();
      return;
    case Goal::Eat: {
      // The offer comes as the mouth's reach touches the body: a meal started at the very edge
      // ends with the first drift. Close in over the body first, then press.
      const platform::GameObject* food = target_.Get();
      if (!view_.eating && !hand_.Holding("EatButton") && food &&
          targetSeen_.kind == SeenThing::Kind::Carcass) {
        const glm::vec3 d = food->transform.Position() - view_.position;
        if (glm::length(d) > targetSeen_.size + 1.0f) {
          Steer(Wrap(glm::degrees(std::atan2(d.x, d.z)) - view_.heading), d.y, 0.25f);
          return;
        }
      }
      // A press up or down still carries the body while the meal holds it: it would swim out of
      // reach of the food.
      hand_.Stick(glm::vec2(0.0f));
      hand_.Release("SwimUpButton");
      hand_.Release("SwimDownButton");
      // A hit stops the meal and the button comes back: the finger lifts and presses again.
      eatHeld_ = hand_.Holding("EatButton") && !view_.eating ? eatHeld_ + 1 : 0;
      if (eatHeld_ > 8) {
        hand_.Release("EatButton");
        eatHeld_ = 0;
        return;
      }
      hand_.Hold("EatButton");
      return;
    }
    case Goal::Flee:
      // Full stick away: a body that only turns is caught from behind.
      // Along the middle of the water: down on the sand or up at the surface there is no way on.
      Steer(targetSeen_.bearing + 180.0f, -8.0f - view_.position.y, 1.0f);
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
      // A bite on a body takes it in the mouth instead of eating it; the eat button eats it.
      const bool biteable = targetSeen_.kind != SeenThing::Kind::Carcass &&
                            targetSeen_.kind != SeenThing::Kind::Chest && targetSeen_.health > 0.0f;
      if (inMouth && biteable && view_.energy > 0.05f && frame_ >= nextBite_) {
        if (hand_.Tap("BiteButton")) nextBite_ = frame_ + 36 + random_.Range(0, 6);
      }
      return;
    }
    case Goal::Wander: {
      // Roam the shelf, where the map shows the reefs, from one spot to another.
      const glm::vec2 here(view_.position.x, view_.position.z);
      // A cove in sight is worth a look now and then: the den it holds is a home.
      if (!toDen_ && frame_ - denVisit_ > kDenEvery && !view_.dens.empty()) {
        toDen_ = true;
        wanderPoint_ = {view_.dens.front().x, view_.dens.front().z};
        wanderDepth_ = view_.dens.front().y;
        nextWanderTurn_ = frame_ + 60 * 60;
      }
      if (toDen_ && glm::length(wanderPoint_ - here) < 8.0f) {
        toDen_ = false;
        denVisit_ = frame_;
      }
      if (frame_ >= nextWanderTurn_ || (!toDen_ && glm::length(wanderPoint_ - here) < 15.0f)) {
        toDen_ = false;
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
          // Somewhere under water: the islands stand out of the sea from afar. Now and then out
          // toward a cove on the shelf's edge.
          const std::vector<glm::vec3>& coves = view_.Coves();
          const int cove = coves.empty() ? -1 : random_.Range(0, static_cast<int>(coves.size()) - 1);
          const bool explore = cove >= 0 && random_.Value() < 0.06f &&
                               glm::length(glm::vec2(coves[cove].x, coves[cove].z)) < kEdgeRadius;
          for (int tries = 0; tries < 8 && explore; ++tries) {
            wanderPoint_ =
                glm::vec2(coves[cove].x, coves[cove].z) * (0.8f + 0.05f * static_cast<float>(tries));
            if (view_.FloorAt(wanderPoint_) < kShallows - 6.0f) break;
          }
          for (int tries = 0; tries < 8 && !explore; ++tries) {
            const float angle = random_.Range(0.0f, 6.2831853f);
            const float radius = kShelfRadius * std::sqrt(random_.Value());
            wanderPoint_ = {radius * std::cos(angle), radius * std::sin(angle)};
            if (view_.FloorAt(wanderPoint_) < kShallows - 6.0f) break;
          }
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
