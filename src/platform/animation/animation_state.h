#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/scene/ref.h"

namespace tw::platform {

class Animation;
class GameObject;
class Transform;

enum class AnimationBlendMode { Blend, Additive };

// One bone subtree a state is limited to (the state moves only that bone, and the ones below
// it when recursive).
struct MixingTransform {
  Ref<GameObject> bone;
  std::string path;  // relative to the animated object, or the bone's name when outside it
  bool recursive = true;
};

// The playback state of one clip on one Animation: time, speed, weight and what it affects.
//
// Time is the playhead in clip seconds. A looping state keeps it within one pass [0, length);
// a ping-pong state within one round trip [0, 2 × length), ClipTime() folding it back. Negative
// speed plays backwards.
class AnimationState {
 public:
  AnimationState(Animation& owner, AnimationClip clip);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  float speed = 1.0f;
  int layer = 0;
  AnimationBlendMode blendMode = AnimationBlendMode::Blend;
  WrapMode wrapMode = WrapMode::Default;

  const std::string& Name() const { return clip_.name; }
  float Length() const { return clip_.length; }
  WrapMode EffectiveWrapMode() const;

  float Time() const { return time_; }
  void SetTime(float seconds);  // wrapped or clamped to the state's range; NaN is ignored
  float NormalizedTime() const { return clip_.length > 0.0f ? time_ / clip_.length : 0.0f; }
  void SetNormalizedTime(float t) { SetTime(t * clip_.length); }
  float ClipTime() const;  // the sampled playhead in [0, length], what the renderer poses

  float Weight() const { return weight_; }
  void SetWeight(float weight);  // ends any fade
  float TargetWeight() const { return targetWeight_; }
  bool IsFading() const { return fadeRate_ > 0.0f; }

  bool IsEnabled() const { return enabled_; }
  // Enabling starts the state without touching the others; disabling halts it where it is.
  void SetEnabled(bool enabled);

  void AddMixingTransform(Transform& bone, bool recursive = true);
  void AddMixingTransform(std::string_view path, bool recursive = true);  // below the animated object
  void RemoveMixingTransform(Transform& bone);
  const std::vector<MixingTransform>& MixingTransforms() const { return mixing_; }

  void AddEvent(float time, std::string functionName);  // kept ordered by time
  const std::vector<AnimationEvent>& Events() const { return clip_.events; }

 private:
  friend class Animation;

  void Enable(bool on);  // the flag, here and in the Animation's list
  void Start();          // enable, from the end when playing backwards from a rewound start
  void Halt();           // disable, rewind, weight 0, no fade
  void FadeTo(float target, float fade, bool stopAtZero);
  bool AdvanceWeight(float dt);  // false when the fade has stopped the state
  void AdvanceTime(float dt);
  void AdvanceClamped(float d, bool clampForever);
  void AdvanceLoop(float d);
  void AdvancePingPong(float d);
  void Collect(float from, float to, bool includeFrom, bool includeTo);
  float RemainingInPass() const;  // game seconds until this pass ends (infinite when paused)

  Animation& owner_;
  AnimationClip clip_;
  std::vector<MixingTransform> mixing_;
  float time_ = 0.0f;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second; 0 when not fading
  bool stopAtZero_ = false;
  bool enabled_ = false;
  bool atTurn_ = false;     // a ping-pong state resting on a turn it has already fired
  bool passEnded_ = false;  // reached the end of a pass (or stopped) during this advance
  size_t slot_ = 0;         // its place among its Animation's states
};

}  // namespace tw::platform
