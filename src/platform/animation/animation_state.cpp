/*
 * Keeps one clip's playhead, weight and fade and moves them by a frame. The owning Animation calls
 * AdvanceWeight and then AdvanceTime, which picks a clamped, looping or ping-pong walk from the
 * effective wrap mode. Each walk cuts the motion at the clip's ends, passes the pieces to Collect,
 * which queues their events on the owner, and sets passEnded_ at an end for the owner's queue to
 * read. For PingPong, time_ runs over the whole round trip, from 0 to twice the length; otherwise
 * it is a time within the clip.
 */
#include "platform/animation/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/animation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace tw::platform {
namespace {

// A frame spanning more passes than this (a tiny clip at high speed) fires the events of the first ones.
constexpr int kMaxPassesPerAdvance = 1000;

// Maps x into [0, range) for a positive range: -0.5 with range 2 gives 1.5. The last line catches
// a tiny negative value that rounds up to range itself when range is added.
float Wrap(float x, float range) {
  float r = std::fmod(x, range);
  if (r < 0.0f) r += range;
  return r >= range ? 0.0f : r;
}

}  // namespace

AnimationState::AnimationState(Animation& owner, AnimationClip clip) : owner_(owner), clip_(std::move(clip)) {
  if (!std::isfinite(clip_.length) || clip_.length < 0.0f) clip_.length = 0.0f;
  wrapMode = clip_.wrapMode;
  auto& events = clip_.events;
  // NaN has no order, so such times must go before the sort.
  events.erase(std::remove_if(events.begin(), events.end(),
                              [](const AnimationEvent& e) { return !std::isfinite(e.time); }),
               events.end());
  // Collect relies on this order; stability keeps events with equal times in their given order.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Worked out at each use, so changing either mode affects a clip that is already playing.
WrapMode AnimationState::EffectiveWrapMode() const {
  if (wrapMode != WrapMode::Default) return wrapMode;
  if (owner_.wrapMode != WrapMode::Default) return owner_.wrapMode;
  return WrapMode::Once;
}

// Jumps without firing the events in between. With length 2 in PingPong, 5 wraps to 1, while 3
// stays 3 and is shown as clip time 1 on the way back. In Loop, a time equal to the length becomes
// 0.
void AnimationState::SetTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  const float length = clip_.length;
  switch (EffectiveWrapMode()) {
    case WrapMode::Loop:
      time_ = length > 0.0f ? Wrap(seconds, length) : 0.0f;
      break;
    case WrapMode::PingPong:
      time_ = length > 0.0f ? Wrap(seconds, 2.0f * length) : 0.0f;
      break;
    default:
      time_ = std::clamp(seconds, 0.0f, length);
      break;
  }
  // An event exactly at the new time may fire again, since the playhead did not arrive there by
  // turning.
  atTurn_ = false;
}

float AnimationState::ClipTime() const {
  const float length = clip_.length;
  if (EffectiveWrapMode() == WrapMode::PingPong && time_ > length) return 2.0f * length - time_;
  // The clamp matters when the mode changed from PingPong while time_ was beyond the length.
  return std::clamp(time_, 0.0f, length);
}

void AnimationState::SetWeight(float weight) {
  if (!std::isfinite(weight)) return;
  weight_ = std::max(weight, 0.0f);
  // Moving the target along with the weight cancels a running fade. A weight of 0 set this way
  // does not stop the clip.
  targetWeight_ = weight_;
  fadeRate_ = 0.0f;
  stopAtZero_ = false;
}

void AnimationState::SetEnabled(bool enabled) {
  if (enabled) {
    Start();
  } else {
    // Unlike Halt this keeps time and weight, so enabling again resumes where the clip was.
    Enable(false);
  }
}

void AnimationState::AddMixingTransform(Transform& bone, bool recursive) {
  std::string path;
  if (bone.IsChildOf(owner_.transform)) {
    for (const Transform* t = &bone; t && t != &owner_.transform; t = t->Parent()) {
      // The walk goes upward from the bone, so each parent's name is put in front, giving a path
      // such as "Spine/Arm" below the owner.
      path.insert(0, path.empty() ? t->gameObject.name : t->gameObject.name + "/");
    }
  } else {
    path = bone.gameObject.name;
  }
  for (MixingTransform& m : mixing_) {
    // One entry per bone: adding it again refreshes the path and the flag.
    if (m.bone.Get() == &bone.gameObject) {
      m.path = std::move(path);
      m.recursive = recursive;
      return;
    }
  }
  mixing_.push_back({Ref<GameObject>(bone.gameObject), std::move(path), recursive});
}

void AnimationState::AddMixingTransform(std::string_view path, bool recursive) {
  if (Transform* bone = owner_.transform.Find(path)) {
    AddMixingTransform(*bone, recursive);
    return;
  }
  // Not there yet: kept by path for whoever builds the bones later.
  for (MixingTransform& m : mixing_) {
    if (!m.bone && m.path == path) {
      m.recursive = recursive;
      return;
    }
  }
  mixing_.push_back({Ref<GameObject>(), std::string(path), recursive});
}

void AnimationState::RemoveMixingTransform(Transform& bone) {
  // Entries kept by path alone have no bone and are not matched here.
  std::erase_if(mixing_, [&](const MixingTransform& m) { return m.bone.Get() == &bone.gameObject; });
}

void AnimationState::AddEvent(float time, std::string functionName) {
  if (!std::isfinite(time)) return;
  auto& events = clip_.events;
  // Inserts behind events of the same time, which keeps the list sorted and equal times in order
  // of adding.
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(functionName)});
}

// ---- playback ----

void AnimationState::Start() {
  if (enabled_) return;
  Enable(true);
  const WrapMode mode = EffectiveWrapMode();
  // A rewound clip started backwards plays from its end rather than ending at once.
  if (speed < 0.0f && time_ <= 0.0f && (mode == WrapMode::Once || mode == WrapMode::ClampForever)) {
    time_ = clip_.length;
  }
}

void AnimationState::Enable(bool on) {
  enabled_ = on;
  // Animation::Advance looks only at playing_, so the flag and its mirror must change together.
  owner_.playing_[slot_] = on ? 1 : 0;
}

void AnimationState::Halt() {
  // passEnded_ is left alone here; the advancing code sets it where a pass ends.
  Enable(false);
  time_ = 0.0f;
  weight_ = 0.0f;
  targetWeight_ = 0.0f;
  fadeRate_ = 0.0f;
  stopAtZero_ = false;
  atTurn_ = false;
}

void AnimationState::FadeTo(float target, float fade, bool stopAtZero) {
  if (!std::isfinite(target)) return;
  targetWeight_ = std::max(target, 0.0f);
  stopAtZero_ = stopAtZero && targetWeight_ == 0.0f;
  const float diff = std::fabs(targetWeight_ - weight_);
  if (fade > 0.0f && diff > 0.0f) {
    // Weight per second: going from 1 to 0 over 0.5 seconds gives a rate of 2, so a 0.1 second
    // frame takes off 0.2.
    fadeRate_ = diff / fade;
    return;
  }
  // Reached with no usable fade time or when the weight is already on target; a clip already at 0
  // that should stop there halts now.
  weight_ = targetWeight_;
  fadeRate_ = 0.0f;
  if (stopAtZero_ && weight_ == 0.0f) Halt();
}

bool AnimationState::AdvanceWeight(float dt) {
  if (fadeRate_ <= 0.0f) return true;
  const float step = fadeRate_ * dt;
  // min and max land exactly on the target, which makes the equality test below reliable.
  weight_ = weight_ < targetWeight_ ? std::min(weight_ + step, targetWeight_)
                                    : std::max(weight_ - step, targetWeight_);
  if (weight_ != targetWeight_) return true;
  fadeRate_ = 0.0f;
  if (stopAtZero_ && targetWeight_ == 0.0f) {
    Halt();
    passEnded_ = true;
    return false;
  }
  return true;
}

void AnimationState::AdvanceTime(float dt) {
  const float d = dt * speed;
  if (d == 0.0f || !std::isfinite(d)) return;
  switch (EffectiveWrapMode()) {
    case WrapMode::Loop:
      AdvanceLoop(d);
      break;
    case WrapMode::PingPong:
      AdvancePingPong(d);
      break;
    case WrapMode::ClampForever:
      AdvanceClamped(d, true);
      break;
    default:
      AdvanceClamped(d, false);
      break;
  }
}

void AnimationState::AdvanceClamped(float d, bool clampForever) {
  const float length = clip_.length;
  const float end = d > 0.0f ? length : 0.0f;
  if (clampForever && time_ == end) {
    passEnded_ = true;  // holding the last frame: nothing more to pass
    return;
  }
  const float to = time_ + d;
  if ((d > 0.0f && to < length) || (d < 0.0f && to > 0.0f)) {
    // The start is included and the end left out, because the next frame starts at that end. An
    // event on the border between two frames thus fires once.
    Collect(time_, to, true, false);
    time_ = to;
    return;
  }
  // The last piece includes its end, as no later frame will. With length 1, time 0.9 and a step of
  // 0.2, events from 0.9 through 1 are collected.
  Collect(time_, end, true, true);
  passEnded_ = true;
  if (clampForever) {
    time_ = end;
  } else {
    Halt();
  }
}

void AnimationState::AdvanceLoop(float d) {
  const float length = clip_.length;
  if (length <= 0.0f) return;
  float t = time_;
  float rem = d;
  int passes = 0;
  if (d > 0.0f) {
    // With length 1, time 0.8 and a step of 0.5, the first piece is 0.8 to 1, 0.3 remains and the
    // clip ends at 0.3. Landing exactly on the end wraps to 0 and leaves an event at 0 for the
    // next frame.
    while (t + rem >= length) {
      passEnded_ = true;
      if (passes++ >= kMaxPassesPerAdvance) {
        // Past the limit the playhead still ends in the right place; only the events of the
        // skipped passes are lost.
        rem = std::fmod(t + rem, length);
        t = 0.0f;
        break;
      }
      Collect(t, length, true, true);
      rem -= length - t;
      t = 0.0f;
    }
  } else {
    // The mirror case: from 0.2 a step of -0.5 passes 0, continues from the end at 1 and stops at
    // 0.7.
    while (t + rem <= 0.0f) {
      passEnded_ = true;
      if (passes++ >= kMaxPassesPerAdvance) {
        rem = std::fmod(t + rem, length);
        t = length;
        break;
      }
      Collect(t, 0.0f, true, true);
      rem += t;
      t = length;
    }
  }
  Collect(t, t + rem, true, false);
  time_ = t + rem;
}

void AnimationState::AdvancePingPong(float d) {
  const float length = clip_.length;
  if (length <= 0.0f) return;
  const float round = 2.0f * length;
  // Folds a round-trip position back into clip time: with length 1, 1.2 becomes 0.8.
  auto sample = [&](float r) { return r <= length ? r : round - r; };
  float r = time_;
  float rem = std::fabs(d);
  int passes = 0;
  while (rem > 0.0f) {
    float boundary;
    bool arrives;
    if (d > 0.0f) {
      boundary = r < length ? length : round;
      arrives = r + rem >= boundary;
    } else {
      if (r <= 0.0f) r = round;  // the bottom turn, seen from the way back
      boundary = r > length ? length : 0.0f;
      arrives = r - rem <= boundary;
    }
    if (!arrives) {
      const float to = d > 0.0f ? r + rem : r - rem;
      // Right after a turn the start is excluded, because the piece that arrived there already
      // collected its event.
      Collect(sample(r), sample(to), !atTurn_, false);
      r = to;
      atTurn_ = false;
      break;
    }
    if (passes++ < kMaxPassesPerAdvance) Collect(sample(r), sample(boundary), !atTurn_, true);
    rem -= std::fabs(boundary - r);
    // Less than one round trip is left after this, so the loop ends soon even for an enormous
    // step.
    if (passes > kMaxPassesPerAdvance) rem = std::fmod(rem, round);
    r = boundary >= round ? 0.0f : boundary;
    // Kept between frames, so a playhead that stops exactly on a turn does not fire its event
    // twice.
    atTurn_ = true;
    passEnded_ = true;
  }
  time_ = r >= round ? 0.0f : r;
}

void AnimationState::Collect(float from, float to, bool includeFrom, bool includeTo) {
  const auto& events = clip_.events;
  if (from == to) {
    // An empty span counts only when closed at both ends, as for a clip of length 0 or a playhead
    // already on the end it runs toward.
    if (!(includeFrom && includeTo)) return;
    for (const AnimationEvent& e : events) {
      if (e.time == from) owner_.QueueEvent(e.functionName);
    }
    return;
  }
  if (from < to) {
    for (const AnimationEvent& e : events) {
      if ((e.time > from || (includeFrom && e.time == from)) &&
          (e.time < to || (includeTo && e.time == to))) {
        owner_.QueueEvent(e.functionName);
      }
    }
    return;
  }
  // Walking the sorted list from the back gives events in the order a backward playhead meets
  // them.
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    const float t = it->time;
    if ((t < from || (includeFrom && t == from)) && (t > to || (includeTo && t == to))) {
      owner_.QueueEvent(it->functionName);
    }
  }
}

float AnimationState::RemainingInPass() const {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // Infinity makes RunQueue wait for a clip that does not move.
  if (!enabled_ || speed == 0.0f || !std::isfinite(speed)) return kNever;
  const float length = clip_.length;
  const float s = std::fabs(speed);
  float distance;
  if (EffectiveWrapMode() == WrapMode::PingPong) {
    if (speed > 0.0f) {
      // Each leg of a ping-pong is a pass of its own: with length 1, time 1.4 and speed 1, 0.6
      // seconds remain until the bottom turn.
      distance = (time_ < length ? length : 2.0f * length) - time_;
    } else {
      distance = time_ - (time_ > length ? length : 0.0f);
    }
  } else {
    distance = speed > 0.0f ? length - time_ : time_;
  }
  // Dividing by the speed turns clip time into playback seconds: 1.5 left at speed 1.5 takes 1
  // second. max covers a time_ left beyond the length by a change of mode.
  return std::max(distance, 0.0f) / s;
}

}  // namespace tw::platform
