#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_state.h"
#include "platform/core/slot_list.h"
#include "platform/scene/component.h"

namespace tw::platform {

class AnimationSystem;
template <class T>
class FieldList;

// Which states a Play or CrossFade stops: those of the clip's layer, or every state.
enum class PlayMode { StopSameLayer, StopAll };
// A queued clip waits for the others of its layer to end their pass, or starts at once.
enum class QueueMode { CompleteOthers, PlayNow };

// Clip playback by name on one object. The AnimationSystem advances every enabled Animation on
// an active object once a frame, in scaled time; the renderer reads the states.
//
// Rules:
// - Unknown clip names are ignored.
// - Play starts a clip at full weight at once and stops the others; a clip that already plays
//   keeps its time. Stop rewinds. A Once clip stops and rewinds at its end; ClampForever holds
//   its last frame and keeps playing.
// - CrossFade fades the clip in and the others out over `fade` seconds (faded-out states stop).
//   Calling it again while that clip already plays or fades in changes nothing, so game code
//   may call it every frame.
// - Blend moves one clip's weight toward a target over `fade` and leaves the others alone; a
//   clip blended to weight 0 stops.
// - A queued clip (CompleteOthers) starts when every other clip of its layer that is not
//   fading out has ended its pass: a Once clip at its end, a looping one at its wrap. A queued
//   cross-fade starts its fade `fade` seconds before that, so it completes as they end. One
//   queued clip starts at a time per layer.
// - Events fire once this Animation has advanced, once each time a playhead passes their time,
//   in order: forward, backward, across loop wraps and ping-pong turns. They call the method by
//   name on every component of this object.
class Animation : public Component {
 public:
  static constexpr float kDefaultFade = 0.3f;
  static void Describe(FieldList<Animation>& fields);

  Animation() = default;
  ~Animation() override;

  // The default clip: played by Play(), and when playAutomatically at Start and on every later
  // enable.
  std::string clip;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for states whose own mode is Default
  // Clips scene data lists; they become states at Awake.
  std::vector<AnimationClip> clips;

  // Clips. Adding a clip under an existing name replaces it.
  AnimationState& AddClip(std::string name, float length, WrapMode wrap = WrapMode::Default);
  AnimationState& AddClip(AnimationClip clip);
  void RemoveClip(std::string_view name);
  int ClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* State(std::string_view name) const;  // null when unknown
  const std::vector<std::unique_ptr<AnimationState>>& States() const { return states_; }

  // Playback.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);  // the default clip
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(std::string_view name, float fade = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFadeQueued(std::string_view name, float fade = kDefaultFade,
                       QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
  void PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                  PlayMode mode = PlayMode::StopSameLayer);
  void Blend(std::string_view name, float targetWeight = 1.0f, float fade = kDefaultFade);
  void Stop();  // every clip, and the queue
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  bool IsPlaying() const;  // any clip
  bool IsPlaying(std::string_view name) const;
  int QueuedCount() const { return static_cast<int>(queue_.size()); }

  // One frame of playback: fades, playheads, the queue, then the events passed.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "Animation"; }

 private:
  friend class AnimationState;
  friend class AnimationSystem;
  template <class>
  friend class SlotList;
  struct Queued {
    AnimationState* state;
    float fade;
    bool crossFade;
    PlayMode mode;
  };

  void StopOthers(const AnimationState& keep, PlayMode mode);
  void StartQueued(const Queued& q);
  void RunQueue();
  bool LayerBusy(int layer) const;  // something plays (not fading out) or waits in it
  void QueueEvent(const std::string& functionName);
  void Unregister();
  void PlayAutomatically();

  std::vector<std::unique_ptr<AnimationState>> states_;
  // Per state, in the same order, whether it is enabled: a frame looks here, and only visits the
  // few states that play, rather than every clip of every animal.
  std::vector<uint8_t> playing_;
  std::vector<Queued> queue_;
  std::vector<std::string> firing_;  // events passed this advance; kept to reuse their buffers
  size_t firingCount_ = 0;
  ListSlot listSlot_;  // in its system's list of those it steps
};

}  // namespace tw::platform
