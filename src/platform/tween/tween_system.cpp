/*
 * Runs tweens that change an object's position, rotation or scale, or feed a number to a callback.
 * The public calls fill in a Tween and pass it to Add; AdvanceTweens then counts down its delay,
 * lets Begin read the starting pose, and has Apply write each step. Tweens end by being marked
 * dead, and Compact later moves them to spare_ for Add to use again. While advancing_ is above
 * zero nothing is removed, so callbacks may add and cancel tweens during a pass.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace tw::platform {

namespace {

// Zero, negative and non-finite steps all become 0, so bad frame times cannot move a tween
// backward or poison its elapsed time.
float CleanStep(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }
float CleanDuration(float d) { return std::isfinite(d) && d > 0.0f ? d : 0.0f; }

glm::vec3 Bezier(const glm::vec3& start, const glm::vec3& startHandle, const glm::vec3& endHandle,
                 const glm::vec3& end, float u) {
  const float v = 1.0f - u;
  return v * v * v * start + 3.0f * v * v * u * startHandle + 3.0f * v * u * u * endHandle + u * u * u * end;
}

glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// The segment a parameter falls in, and the parameter within it.
void Segment(float t, size_t segments, size_t& index, float& u) {
  // With 3 segments, t = 0.5 gives 1.5: index 1, u 0.5. At t = 1 the index is held at 2 and u
  // becomes 1, the end of the last segment. There must be at least one segment, or segments - 1
  // wraps round.
  const float scaled = t * static_cast<float>(segments);
  index = std::min(static_cast<size_t>(std::max(scaled, 0.0f)), segments - 1);
  u = scaled - static_cast<float>(index);
}

}  // namespace

TweenSystem& TweenSystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<TweenSystem>()) return *s;
  return scene.AddSystem<TweenSystem>();
}

// Gives each segment an equal share of t whatever its length, so an object moves faster along the
// longer ones. As t is clamped, an ease that overshoots, such as OutBack, stops at the path's end
// instead of running past it.
glm::vec3 TweenSystem::PathPoint(const std::vector<glm::vec3>& points, PathKind kind, float t) {
  if (points.empty()) return glm::vec3(0.0f);
  if (points.size() == 1) return points.front();
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  size_t index = 0;
  float u = 0.0f;
  if (kind == PathKind::Bezier) {
    // Seven points make two segments. Points left over after the last full segment are ignored,
    // and fewer than four points give a straight line from first to last.
    const size_t segments = (points.size() - 1) / 3;
    if (segments == 0) return glm::mix(points.front(), points.back(), t);
    Segment(t, segments, index, u);
    const size_t b = index * 3;
    // Stored order: start, end handle, start handle, end.
    return Bezier(points[b], points[b + 2], points[b + 1], points[b + 3], u);
  }
  const size_t segments = points.size() - 1;
  Segment(t, segments, index, u);
  const glm::vec3& p1 = points[index];
  const glm::vec3& p2 = points[index + 1];
  // The first and last segments lack an outer neighbour, so their own end point stands in for it.
  const glm::vec3& p0 = index > 0 ? points[index - 1] : p1;
  const glm::vec3& p3 = index + 2 < points.size() ? points[index + 2] : p2;
  return CatmullRom(p0, p1, p2, p3, u);
}

// Common end of the public calls: sets the id, cleans the times and derives the channel, which
// decides what the tween replaces when it begins. The pose is not read here, because it may still
// change during the delay.
TweenId TweenSystem::Add(Tween t, GameObject& object) {
  t.id = nextId_++;
  t.target = Ref<GameObject>(object);
  t.identity = &object;
  t.duration = CleanDuration(t.duration);
  t.delay = CleanDuration(t.options.delay);
  switch (t.kind) {
    case Kind::Move:
    case Kind::MoveBy:
    case Kind::Path:
    case Kind::Shake:
      t.channel = Channel::Position;
      break;
    case Kind::RotateTo:
    case Kind::RotateBy:
    case Kind::ShakeRotation:
      t.channel = Channel::Rotation;
      break;
    case Kind::Scale:
    case Kind::Punch:
      t.channel = Channel::Scale;
      break;
    case Kind::Value:
      t.channel = Channel::None;
      break;
  }
  if (spare_.empty()) {
    // Each tween has its own heap allocation, so a pointer to it stays good when a callback adds
    // tweens and the vector grows.
    tweens_.push_back(std::make_unique<Tween>(std::move(t)));
  } else {
    *spare_.back() = std::move(t);
    tweens_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  return tweens_.back()->id;
}

TweenId TweenSystem::Value(GameObject& owner, float from, float to, float duration,
                           std::function<void(float)> onValue, TweenOptions options) {
  Tween t;
  t.kind = Kind::Value;
  t.fromValue = from;
  t.toValue = to;
  t.duration = duration;
  t.onValue = std::move(onValue);
  t.options = std::move(options);
  return Add(std::move(t), owner);
}

TweenId TweenSystem::Value(GameObject& owner, float from, float to, float duration, Component& target,
                           ApplyValue apply, TweenOptions options) {
  Tween t;
  t.kind = Kind::Value;
  t.fromValue = from;
  t.toValue = to;
  t.duration = duration;
  t.valueTarget = Ref<Component>(target);
  t.valueApply = apply;
  t.options = std::move(options);
  return Add(std::move(t), owner);
}

// The meaning of amount depends on the kind: an end value for Move, RotateTo and Scale, a change
// for MoveBy and RotateBy, and a strength for Punch and the shakes.
#define TW_SIMPLE_TWEEN(Name, KindName)                                                  \
  TweenId TweenSystem::Name(GameObject& object, const glm::vec3& amount, float duration, \
                            TweenOptions options) {                                      \
    Tween t;                                                                             \
    t.kind = Kind::KindName;                                                             \
    t.amount = amount;                                                                   \
    t.duration = duration;                                                               \
    t.options = std::move(options);                                                      \
    return Add(std::move(t), object);                                                    \
  }
TW_SIMPLE_TWEEN(MoveTo, Move)
TW_SIMPLE_TWEEN(MoveBy, MoveBy)
TW_SIMPLE_TWEEN(RotateTo, RotateTo)
TW_SIMPLE_TWEEN(RotateBy, RotateBy)
TW_SIMPLE_TWEEN(ScaleTo, Scale)
TW_SIMPLE_TWEEN(PunchScale, Punch)
TW_SIMPLE_TWEEN(ShakePosition, Shake)
TW_SIMPLE_TWEEN(ShakeRotation, ShakeRotation)
#undef TW_SIMPLE_TWEEN

TweenId TweenSystem::MovePath(GameObject& object, std::vector<glm::vec3> points, PathKind kind,
                              float duration, TweenOptions options) {
  // A path needs two points; with fewer, no tween is made and the returned id is 0.
  if (points.size() < 2) return 0;
  Tween t;
  t.kind = Kind::Path;
  t.path = std::move(points);
  t.pathKind = kind;
  t.duration = duration;
  t.options = std::move(options);
  return Add(std::move(t), object);
}

// Runs once, when the delay is over, so the tween starts from the pose the object has by then. The
// tween that begins last owns its channel: it ends the others already begun there, while those
// still in their delay are kept and will replace it in turn. Value tweens have no channel, so
// several can run on one object.
void TweenSystem::Begin(Tween& t, GameObject& object) {
  t.begun = true;
  if (t.channel != Channel::None) {
    for (auto& other : tweens_) {
      if (other.get() != &t && !other->dead && other->begun && other->identity == t.identity &&
          other->channel == t.channel) {
        other->dead = true;  // replaced: stops without completing
      }
    }
  }
  Transform& tr = object.transform;
  const bool self = t.options.space == Space::Self;
  switch (t.kind) {
    case Kind::Value:
    case Kind::Path:
      break;
    case Kind::Move:
      t.fromVec = self ? tr.LocalPosition() : tr.Position();
      t.toVec = t.amount;
      break;
    case Kind::MoveBy:
      t.fromVec = tr.Position();
      // The direction is turned into world space once, so an object that rotates during the move
      // still travels in a straight line.
      t.toVec = t.fromVec + (self ? tr.TransformDirection(t.amount) : t.amount);
      break;
    case Kind::RotateTo:
      t.fromRot = self ? tr.LocalRotation() : tr.Rotation();
      t.toRot = math::Euler(t.amount);
      break;
    case Kind::RotateBy:
      t.fromRot = tr.Rotation();
      break;
    case Kind::Scale:
      t.fromVec = tr.LocalScale();
      t.toVec = t.amount;
      break;
    case Kind::Punch:
      t.fromVec = tr.LocalScale();
      break;
    case Kind::Shake:
      t.fromVec = tr.LocalPosition();
      break;
    case Kind::ShakeRotation:
      t.fromRot = tr.LocalRotation();
      break;
  }
}

void TweenSystem::Apply(Tween& t, GameObject& object, float linear) {
  Transform& tr = object.transform;
  // May leave 0..1: under OutBack, a move from 0 to 10 reaches about 11 before it settles. Punch
  // and the shakes use linear instead and ignore the ease.
  const float e = EaseValue(t.options.ease, linear);
  const bool self = t.options.space == Space::Self;
  switch (t.kind) {
    case Kind::Value:
      // Called in place: a callback that cancels this tween only marks it, and nothing frees or
      // reassigns a tween while tweens advance.
      if (t.onValue) {
        t.onValue(t.fromValue + (t.toValue - t.fromValue) * e);
      } else if (t.valueApply) {
        if (Component* target = t.valueTarget.Get())
          t.valueApply(*target, t.fromValue + (t.toValue - t.fromValue) * e);
      }
      break;
    case Kind::Move:
      if (self) {
        tr.SetLocalPosition(glm::mix(t.fromVec, t.toVec, e));
      } else {
        tr.SetPosition(glm::mix(t.fromVec, t.toVec, e));
      }
      break;
    case Kind::MoveBy:
      tr.SetPosition(glm::mix(t.fromVec, t.toVec, e));
      break;
    case Kind::Path: {
      const glm::vec3 p = PathPoint(t.path, t.pathKind, e);
      if (self) {
        tr.SetLocalPosition(p);
      } else {
        tr.SetPosition(p);
      }
      break;
    }
    case Kind::RotateTo: {
      // Slerp takes the shorter way round, so this kind cannot make a full turn; RotateBy can.
      const glm::quat q = glm::slerp(t.fromRot, t.toRot, e);
      if (self) {
        tr.SetLocalRotation(q);
      } else {
        tr.SetRotation(q);
      }
      break;
    }
    case Kind::RotateBy: {
      // Scaling the angles, rather than blending two end rotations, keeps whole turns: for an
      // amount of two turns about one axis, e = 0.25 gives half a turn.
      const glm::quat turn = math::Euler(t.amount * e);
      // Multiplying on the right turns about the object's own axes, on the left about the world's.
      tr.SetRotation(self ? t.fromRot * turn : turn * t.fromRot);
      break;
    }
    case Kind::Scale:
      tr.SetLocalScale(glm::mix(t.fromVec, t.toVec, e));
      break;
    case Kind::Punch:
      tr.SetLocalScale(t.fromVec + t.amount * PunchCurve(linear));
      break;
    case Kind::Shake:
    case Kind::ShakeRotation: {
      const float strength = 1.0f - linear;
      glm::vec3 offset(0.0f);
      // The strength falls evenly to 0, so the last write puts back the pose read in Begin. Each
      // offset is taken from that pose, not from the previous one, so the shake does not drift.
      if (strength > 0.0f) {
        offset =
            glm::vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)) *
            t.amount * strength;
      }
      if (t.kind == Kind::Shake) {
        tr.SetLocalPosition(t.fromVec + offset);
      } else {
        tr.SetLocalRotation(t.fromRot * math::Euler(offset));
      }
      break;
    }
  }
}

void TweenSystem::AdvanceTweens(float dt, float unscaledDt) {
  // A counter rather than a flag, so that a nested pass does not let Compact run under the outer
  // one.
  ++advancing_;
  const size_t n = tweens_.size();  // tweens added by callbacks join from the next pass
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->dead) continue;
    GameObject* object = t->target.Get();
    if (!object || object->IsDestroyed()) {
      t->dead = true;
      continue;
    }
    // An inactive object pauses its tweens, delay included; they go on when it is active again.
    if (!object->ActiveInHierarchy()) continue;
    float step = CleanStep(t->options.unscaledTime ? unscaledDt : dt);
    if (!t->begun) {
      t->delay -= step;
      if (t->delay > 0.0f) continue;
      // With a delay of 0.05 and a step of 0.08, the tween starts 0.03 in, so its end does not
      // depend on where frames fall.
      step = -t->delay;  // what is left of this step after the delay
      t->delay = 0.0f;
      Begin(*t, *object);
    }
    // A loop without a duration is run as a single step to the end and completes; otherwise fmod
    // would divide by zero and the PingPong loop below would not end.
    const bool once = t->options.loop == TweenLoop::Once || t->duration <= 0.0f;
    t->elapsed += step;
    float linear = 1.0f;
    if (once) {
      linear = t->duration > 0.0f ? std::min(t->elapsed / t->duration, 1.0f) : 1.0f;
    } else if (t->options.loop == TweenLoop::Loop) {
      // Keeping the remainder holds the rhythm: with a duration of 1, an elapsed time of 1.2
      // carries on at 0.2.
      t->elapsed = std::fmod(t->elapsed, t->duration);
      linear = t->elapsed / t->duration;
    } else {
      // With a duration of 1, an elapsed time of 1.2 leaves 0.2 and flips the direction, so linear
      // is 0.8. A long step may flip it several times.
      while (t->elapsed >= t->duration) {
        t->elapsed -= t->duration;
        t->forward = !t->forward;
      }
      linear = t->elapsed / t->duration;
      if (!t->forward) linear = 1.0f - linear;
    }
    Apply(*t, *object, linear);
    // The value callback may have cancelled this tween, and then neither onUpdate nor onComplete
    // runs.
    if (t->dead) continue;
    t->options.onUpdate.Run();
    // Checks dead again, since onUpdate can cancel the tween too.
    if (once && linear >= 1.0f && !t->dead) {
      // Marked before the callback runs, so that IsRunning already answers false inside it.
      t->dead = true;
      TweenCallback done = std::move(t->options.onComplete);
      done.Run();
    }
  }
  --advancing_;
  Compact();
}

void TweenSystem::Compact() {
  // A cancel made inside a callback only marks; the pass removes the tween when it ends.
  if (advancing_ > 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i]->dead) {
      *tweens_[i] = Tween{};  // lets go of its callbacks now
      spare_.push_back(std::move(tweens_[i]));
    } else if (kept++ != i) {
      tweens_[kept - 1] = std::move(tweens_[i]);
    }
  }
  tweens_.resize(kept);
}

// Leaves the object as the last write left it and does not run onComplete; the other cancels do
// the same.
void TweenSystem::Cancel(TweenId id) {
  for (auto& t : tweens_) {
    if (t->id == id) t->dead = true;
  }
  Compact();
}

void TweenSystem::CancelAll(const GameObject& object) {
  for (auto& t : tweens_) {
    if (t->identity == &object) t->dead = true;
  }
  Compact();
}

// Stops the number tweens alone; moves, turns and scalings of the object go on.
void TweenSystem::CancelValues(const GameObject& object) {
  for (auto& t : tweens_) {
    if (t->identity == &object && t->kind == Kind::Value) t->dead = true;
  }
  Compact();
}

// Also true during the delay and while the object is inactive. The target check covers an object
// that went away before the next pass could mark its tweens.
bool TweenSystem::IsRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t->id == id && !t->dead && t->target.Get(); });
}

bool TweenSystem::IsTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t->identity == &object && !t->dead && t->target.Get(); });
}

size_t TweenSystem::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& t) { return !t->dead && t->target.Get(); }));
}

}  // namespace tw::platform
