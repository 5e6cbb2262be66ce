/*
 * Tracks particles purely as birth times on a per-system clock. Enabling registers the system with
 * the scene's RenderSystem; disabling or destroying it unregisters it. Play, Pause and Stop set
 * playback state on one system or its whole subtree, and Step acts on that state: it first ages
 * out old particles, then turns elapsed time into births through Emit. Births are appended in
 * clock order, which lets expiry work from the front.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

ParticleSystem::~ParticleSystem() { Unregister(); }

void ParticleSystem::OnEnable() {
  RenderSystem::Of(scene).Add(*this);
  if (playOnAwake && HasStarted()) Play(false);
}

// The first time at Start, so that settings made right after the component was added count.
void ParticleSystem::Start() {
  if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() { Unregister(); }

void ParticleSystem::Unregister() { SlotList<ParticleSystem>::Leave(*this); }

namespace {
// Depth first over the object and everything below it, inactive ones too. A walk rather than a
// gathered list, so that playing an effect allocates nothing; the visits only change playback
// state, never the tree.
template <class F>
void ForEachInTree(const GameObject& object, F& f) {
  for (const auto& c : object.Components()) {
    if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->IsDestroyed()) f(*p);
  }
  for (Transform* child : object.transform.Children()) ForEachInTree(child->gameObject, f);
}
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  ForEachInTree(gameObject, f);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A paused system skips this reset, so it resumes at the same time_ with the same fraction of
    // a particle owed.
    if (!p.playing_ && !p.paused_) {
      p.time_ = 0.0f;  // a stopped system plays from its start
      p.emitCarry_ = 0.0f;
    }
    p.playing_ = true;
    p.paused_ = false;
    p.emitting_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = false;
    // Clearing the pause lets Step run again, so particles left by a plain stop keep ageing until
    // they die.
    p.paused_ = false;
    p.emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.ClearParticles();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (!p.playing_) return;
    p.playing_ = false;
    p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.ClearParticles(); });
}

void ParticleSystem::Restart(bool withChildren) {
  Stop(withChildren, ParticleStopBehavior::StopEmittingAndClear);
  Play(withChildren);
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  ForSelfAndChildren(withChildren, [seconds](ParticleSystem& p) { p.Step(seconds); });
}

bool ParticleSystem::IsEmitting() const { return playing_ && emitting_; }

void ParticleSystem::Emit(int count) {
  // Negative when maxParticles was lowered below the living count; nothing is born then.
  const int room = std::max(maxParticles, 0) - ParticleCount();
  const int n = std::min(count, room);
  if (n <= 0) return;
  // The whole room at the first birth (up to a sane size), so later births never allocate.
  const auto most = static_cast<size_t>(std::min(std::max(maxParticles, 0), 4096));
  if (particles_.capacity() < most) particles_.reserve(most);
  // With capacity 1000, 990 stored and 40 of them expired, emitting 20 first shrinks the vector to
  // 950, so the insert fits without reallocating.
  if (firstAlive_ > 0 && particles_.size() + static_cast<size_t>(n) > particles_.capacity()) {
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(firstAlive_));
    firstAlive_ = 0;
  }
  particles_.insert(particles_.end(), static_cast<size_t>(n), clock_);
}

void ParticleSystem::Step(float seconds) {
  // The negated comparison also rejects NaN, which would otherwise spoil clock_ for good.
  if (!(seconds > 0.0f) || !std::isfinite(seconds) || paused_) return;
  clock_ += seconds;
  while (firstAlive_ < particles_.size() &&
         clock_ - particles_[firstAlive_] >= static_cast<double>(startLifetime)) {
    ++firstAlive_;
  }
  if (firstAlive_ == particles_.size()) ClearParticles();
  if (playing_ && emitting_) {
    float emitFor = seconds;
    if (loop) {
      time_ = duration > 0.0f ? std::fmod(time_ + seconds, duration) : 0.0f;
    } else {
      // With duration 5 and time_ at 4.9, a step of 0.25 emits for only 0.1 and then ends
      // emission.
      emitFor = std::clamp(duration - time_, 0.0f, seconds);
      time_ = std::min(time_ + seconds, std::max(duration, 0.0f));
      if (time_ >= duration) emitting_ = false;
    }
    if (emissionEnabled && emissionRate > 0.0f && std::isfinite(emissionRate)) {
      // At rate 10, a step of 0.25 owes 2.5: two are born and 0.5 carries over, so the next such
      // step makes three.
      emitCarry_ += emissionRate * emitFor;
      const float whole = std::floor(emitCarry_);
      emitCarry_ -= whole;
      // Capped while still a float, since converting a value too large for int is undefined;
      // births over the cap are dropped, not carried.
      Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(maxParticles, 0)))));
    }
  }
  if (playing_ && !emitting_ && ParticleCount() == 0) playing_ = false;
}

}  // namespace tw::platform
