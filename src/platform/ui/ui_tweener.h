#pragma once

#include <string_view>

#include "platform/data/field_list.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_callback.h"

namespace tw::platform {

// Base of the HUD tweens: a factor running 0 → 1 (forward) or 1 → 0 (reverse) over duration
// seconds after delay, eased, written to one property of its own object's widget or
// transform. It plays while enabled; a tween that runs once disables itself at its end and
// then calls onFinished. A tweener that starts playing takes its property from any other
// tweener playing on it, which stops (no onFinished) and no longer writes. Alpha and colour
// are one property. HUD tweens run in unscaled time unless told otherwise.
class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Property { Color, Position, Scale };

  static void Describe(FieldList<UITweener>& f) {
    f.Add("duration", &UITweener::duration).Min(0);
    f.Add("delay", &UITweener::delay).Min(0);
    f.Add("ignoreTimeScale", &UITweener::ignoreTimeScale);
  }

  UITweener();

  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  Style style = Style::Once;
  bool ignoreTimeScale = true;
  TweenCallback onFinished;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to the start of the current direction, delay re-armed, start value written.
  void ResetToBeginning();
  // Writes the value at factor (0..1) now.
  void Sample(float factor);

  float Factor() const { return factor_; }
  bool IsForward() const { return forward_; }
  virtual Property TweenedProperty() const = 0;

  void Advance(float dt, float unscaledDt);  // the UI system's step

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void Write(float eased) = 0;

  // The Begin of each kind: reuses the object's tweener of kind T or adds one, and plays it
  // from `from` to `to`, forward from the start.
  template <class T, class V>
  static T& BeginOn(GameObject& object, float duration, const V& from, const V& to) {
    T* t = object.GetComponent<T>();
    if (!t) {
      t = &object.AddComponent<T>();
      t->SetEnabled(false);  // an added tweener would start on its own
    }
    t->from = from;
    t->to = to;
    t->duration = duration;
    t->style = Style::Once;
    t->onFinished = {};
    t->PlayForward();
    t->ResetToBeginning();
    return *t;
  }

 private:
  void Finish();
  float factor_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool forward_ = true;
};

}  // namespace tw::platform
