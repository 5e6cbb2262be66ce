#pragma once

#include <string_view>
#include <vector>

#include "platform/core/slot_list.h"
#include "platform/scene/component.h"

namespace tw::platform {

class RenderSystem;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle emitter as an exact count: particles are emitted at emissionRate per second of
// playback (fractions carry over), all live startLifetime seconds, and at most maxParticles
// live at once (extra ones are not emitted). The scene's RenderSystem simulates every enabled
// one on an active object each frame; Simulate steps one by hand.
//
// A looping system emits until stopped; a non-looping one emits for `duration` seconds and
// stops playing once its last particle has died.
class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  float duration = 5.0f;
  bool loop = true;
  float startLifetime = 5.0f;
  int maxParticles = 1000;
  bool playOnAwake = true;  // plays at Start and on every later enable
  float emissionRate = 10.0f;
  bool emissionEnabled = true;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;

  // The children are the particle systems on the objects below this one.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Restart(bool withChildren = true);  // clear, rewind and play
  void Simulate(float seconds, bool withChildren = true);
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_ && ParticleCount() == 0; }
  bool IsEmitting() const;
  bool IsAlive() const { return playing_ || ParticleCount() > 0; }
  int ParticleCount() const { return static_cast<int>(particles_.size() - firstAlive_); }
  float Time() const { return time_; }  // playback time in [0, duration]

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "ParticleSystem"; }

 private:
  friend class RenderSystem;
  template <class>
  friend class SlotList;
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void Step(float seconds);
  void Unregister();

  // Birth times on the system's clock, oldest first, from firstAlive_ on: the expired front is
  // dropped only when room is needed, so a steady stream reuses one buffer.
  std::vector<double> particles_;
  size_t firstAlive_ = 0;
  void ClearParticles() {
    particles_.clear();
    firstAlive_ = 0;
  }
  double clock_ = 0.0;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  ListSlot listSlot_;  // in its system's list of those it steps
};

}  // namespace tw::platform
