/*
 * Plays named clips on one object by driving a set of states, each with its own playhead and
 * weight. Playback calls only change states or add to a waiting queue; the per-frame advance then
 * moves the enabled states, starts queued clips that are due, and last sends the events passed.
 * The state list and its parallel array of playing flags share one index, which each state also
 * stores as its slot, so adding and removing clips must keep all three in step. Queue entries
 * point straight at states and must not outlive them.
 */
#include "platform/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/data/field_list.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

// A component destroyed while still registered has to leave the system's list here, or the list
// would keep a dangling pointer.
Animation::~Animation() { Unregister(); }

void AnimationEvent::Describe(FieldList<AnimationEvent>& f) {
  f.Add("time", &AnimationEvent::time).Min(0);
  f.Add("functionName", &AnimationEvent::functionName);
}

void AnimationClip::Describe(FieldList<AnimationClip>& f) {
  f.Add("name", &AnimationClip::name).Required();
  f.Add("length", &AnimationClip::length).Min(0);
  f.Add("wrapMode", &AnimationClip::wrapMode);
  f.Add("events", &AnimationClip::events);
}

void Animation::Describe(FieldList<Animation>& f) {
  f.Add("clip", &Animation::clip);
  f.Add("playAutomatically", &Animation::playAutomatically);
  f.Add("wrapMode", &Animation::wrapMode);
  f.Add("clips", &Animation::clips);
}

void Animation::Awake() {
  for (const AnimationClip& c : clips) AddClip(c);
}

void Animation::OnEnable() {
  AnimationSystem::Of(scene).Add(*this);
  // On the first enable the component has not started yet, so automatic play is left to Start;
  // later enables begin it here.
  if (HasStarted()) PlayAutomatically();
}

// The first time at Start, so that clips set up right after the component was added count.
void Animation::Start() { PlayAutomatically(); }

void Animation::PlayAutomatically() {
  if (playAutomatically && !clip.empty() && !IsPlaying()) Play();
}

void Animation::OnDisable() { Unregister(); }

void Animation::Unregister() { SlotList<Animation>::Leave(*this); }

// ---- clips ----

AnimationState& Animation::AddClip(std::string name, float length, WrapMode wrap) {
  AnimationClip c;
  c.name = std::move(name);
  c.length = length;
  c.wrapMode = wrap;
  return AddClip(std::move(c));
}

AnimationState& Animation::AddClip(AnimationClip newClip) {
  // Removing the old clip first keeps names unique, so a lookup by name has one answer. The
  // replaced state is destroyed, and pointers to it become invalid.
  RemoveClip(newClip.name);
  auto state = std::make_unique<AnimationState>(*this, std::move(newClip));
  // The slot is the index the state is about to take, so it must be read before the push.
  state->slot_ = states_.size();
  playing_.push_back(0);
  states_.push_back(std::move(state));
  return *states_.back();
}

void Animation::RemoveClip(std::string_view name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->Name() == name; });
  if (it == states_.end()) return;
  AnimationState* gone = it->get();
  // Queue entries hold raw pointers to the state, so they go before the state is destroyed.
  std::erase_if(queue_, [&](const Queued& q) { return q.state == gone; });
  const size_t at = gone->slot_;
  states_.erase(it);
  playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(at));
  // States behind the gap moved down by one. After removing slot 1 of three, the state that had
  // slot 2 must now say 1, or it would point at the wrong playing flag.
  for (size_t i = at; i < states_.size(); ++i) states_[i]->slot_ = i;
}

AnimationState* Animation::State(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

// ---- playback ----

void Animation::StopOthers(const AnimationState& keep, PlayMode mode) {
  for (const auto& s : states_) {
    if (s.get() == &keep || !s->enabled_) continue;
    if (mode == PlayMode::StopSameLayer && s->layer != keep.layer) continue;
    s->Halt();
  }
}

bool Animation::Play(PlayMode mode) { return !clip.empty() && Play(clip, mode); }

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* s = State(name);
  if (!s) return false;
  // States of other layers keep running in StopSameLayer mode, and the chosen state is left alone
  // so that it can keep its time.
  StopOthers(*s, mode);
  s->Start();
  s->SetWeight(1.0f);
  return true;
}

void Animation::CrossFade(std::string_view name, float fade, PlayMode mode) {
  AnimationState* s = State(name);
  if (!s) return;
  if (s->enabled_ && s->targetWeight_ == 1.0f && !s->stopAtZero_) return;  // already plays or fades in
  // Written as a negation so that NaN, like zero and negative fades, switches at once instead of
  // fading.
  if (!(fade > 0.0f)) {
    Play(name, mode);
    return;
  }
  for (const auto& other : states_) {
    if (other.get() == s || !other->enabled_) continue;
    if (mode == PlayMode::StopSameLayer && other->layer != s->layer) continue;
    other->FadeTo(0.0f, fade, true);
  }
  s->Start();
  s->FadeTo(1.0f, fade, false);
}

void Animation::Blend(std::string_view name, float targetWeight, float fade) {
  AnimationState* s = State(name);
  if (!s || !std::isfinite(targetWeight)) return;
  if (!s->enabled_) {
    // A stopped clip asked to blend to zero or less has nothing to fade, so it is not started at
    // all.
    if (targetWeight <= 0.0f) return;
    s->Start();
  }
  s->FadeTo(targetWeight, fade, true);
}

void Animation::CrossFadeQueued(std::string_view name, float fade, QueueMode queue, PlayMode mode) {
  AnimationState* s = State(name);
  if (!s) return;
  // A fade that is not finite becomes the default, and a negative one becomes zero, because
  // RunQueue later compares this value with the time left.
  const Queued q{s, std::isfinite(fade) ? std::max(fade, 0.0f) : kDefaultFade, true, mode};
  if (queue == QueueMode::PlayNow || !LayerBusy(s->layer)) {
    StartQueued(q);
  } else {
    queue_.push_back(q);
  }
}

void Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
  AnimationState* s = State(name);
  if (!s) return;
  const Queued q{s, 0.0f, false, mode};
  if (queue == QueueMode::PlayNow || !LayerBusy(s->layer)) {
    StartQueued(q);
  } else {
    queue_.push_back(q);
  }
}

void Animation::StartQueued(const Queued& q) {
  AnimationState& s = *q.state;
  // A queued clip plays anew: one still at its end starts over.
  if (s.enabled_ && s.EffectiveWrapMode() != WrapMode::Loop && s.EffectiveWrapMode() != WrapMode::PingPong) {
    s.Halt();
  }
  if (q.crossFade) {
    CrossFade(s.Name(), q.fade, q.mode);
  } else {
    Play(s.Name(), q.mode);
  }
  s.passEnded_ = false;  // its pass starts now
}

bool Animation::LayerBusy(int layer) const {
  // Waiting entries count too, so a new request cannot overtake one already queued on the same
  // layer.
  for (const Queued& q : queue_) {
    if (q.state->layer == layer) return true;
  }
  for (const auto& s : states_) {
    if (s->enabled_ && s->layer == layer && s->targetWeight_ > 0.0f) return true;
  }
  return false;
}

void Animation::RunQueue() {
  // The first waiting entry of each layer decides; later ones wait behind it.
  for (size_t i = 0; i < queue_.size();) {
    const Queued q = queue_[i];
    bool blockedLayer = false;
    // Scans the entries ahead for one on the same layer. Entries on different layers do not hold
    // each other up.
    for (size_t j = 0; j < i; ++j) blockedLayer = blockedLayer || queue_[j].state->layer == q.state->layer;
    if (blockedLayer) {
      ++i;
      continue;
    }
    bool ready = true;
    for (const auto& s : states_) {
      if (!s->enabled_ || s->layer != q.state->layer || s->targetWeight_ == 0.0f) continue;
      // The clip itself cannot fade into itself: it waits for its own end.
      const float lead = s.get() == q.state ? 0.0f : q.fade;
      // A state holds the entry back while more than the fade time remains. With a fade of 0.3, a
      // clip with 0.5 seconds left blocks and one with 0.25 left does not; the tiny margin absorbs
      // rounding.
      if (!s->passEnded_ && s->RemainingInPass() > lead + 1e-6f) {
        ready = false;
        break;
      }
    }
    if (!ready) {
      ++i;
      continue;
    }
    // The entry is removed before it starts, and q is a copy, so it stays valid after the erase.
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
    StartQueued(q);
    i = 0;  // a started clip may hold back the next entry of its layer
  }
}

void Animation::Stop() {
  for (const auto& s : states_) s->Halt();
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  AnimationState* s = State(name);
  if (!s) return;
  s->Halt();
  // Entries waiting for this clip are dropped as well, or it would start again by itself later.
  std::erase_if(queue_, [&](const Queued& q) { return q.state == s; });
}

void Animation::Rewind() {
  for (const auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = State(name)) s->SetTime(0.0f);
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = State(name);
  return s && s->enabled_;
}

// ---- the frame ----

void Animation::QueueEvent(const std::string& functionName) {
  if (firingCount_ == firing_.size()) firing_.emplace_back();
  firing_[firingCount_++].assign(functionName);
}

void Animation::Advance(float dt) {
  // Zero, negative, NaN and infinite steps are all refused, so a paused frame moves no playhead
  // and sends no events.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  firingCount_ = 0;
  // Only a playing state's end of pass is ever asked for, and one that starts now begins its pass.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!playing_[i]) continue;
    AnimationState& s = *states_[i];
    s.passEnded_ = false;
    // The weight goes first, and its result decides whether the playhead moves in this frame.
    if (s.AdvanceWeight(dt)) s.AdvanceTime(dt);
  }
  // The queue runs after every state has moved, so it sees this frame's pass ends and remaining
  // times.
  if (!queue_.empty()) RunQueue();
  // Handlers may change this animation or the object; what was passed has been passed.
  const auto& components = gameObject.Components();
  for (size_t e = 0; e < firingCount_; ++e) {
    // Indexing with a fresh size check each time lets a handler add components during the loop; a
    // component marked destroyed by an earlier handler is skipped.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (!c->IsDestroyed()) c->SendMessage(firing_[e]);
    }
  }
  firingCount_ = 0;
}

}  // namespace tw::platform
