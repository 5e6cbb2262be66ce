/*
 * Advances a factor between 0 and 1 and hands its eased value to the subclass's Write. Enabling
 * arms the delay and claims the property from the UI system, and disabling releases it. Advance
 * then spends the delay, moves the factor and stops, wraps or turns at the ends.
 */
#include "platform/ui/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {

UITweener::UITweener() { UISystem::Of(scene).Register(*this); }

void UITweener::OnEnable() {
  delayLeft_ = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f;
  UISystem::Of(scene).Claim(*this);
}

void UITweener::OnDisable() { UISystem::Of(scene).Release(*this); }

void UITweener::Play(bool forward) {
  forward_ = forward;
  if (!IsEnabled()) {
    SetEnabled(true);
  } else if (IsActiveAndEnabled()) {
    // An enabled tweener gets no new OnEnable, so it claims here.
    UISystem::Of(scene).Claim(*this);
  }
}

void UITweener::ResetToBeginning() {
  factor_ = forward_ ? 0.0f : 1.0f;
  delayLeft_ = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f;
  Sample(factor_);
}

void UITweener::Sample(float factor) {
  factor = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
  Write(EaseValue(ease, factor));
}

void UITweener::Finish() {
  // Disabled before the callback runs, so a callback that plays this tweener again is not undone.
  SetEnabled(false);
  TweenCallback done = onFinished;  // the callback may replace itself
  done.Run();
}

void UITweener::Advance(float dt, float unscaledDt) {
  if (!IsActiveAndEnabled()) return;
  float step = ignoreTimeScale ? unscaledDt : dt;
  if (!std::isfinite(step) || step < 0.0f) step = 0.0f;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= step;
    if (delayLeft_ > 0.0f) return;
    // Time beyond the delay counts: 0.1 left and a step of 0.25 leave 0.15.
    step = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  const bool timed = std::isfinite(duration) && duration > 0.0f;
  const float delta = timed ? step / duration : 1.0f;
  factor_ += forward_ ? delta : -delta;
  if (style == Style::Once || !timed) {
    if (factor_ >= 1.0f || factor_ <= 0.0f) {
      factor_ = std::clamp(factor_, 0.0f, 1.0f);
      Sample(factor_);
      Finish();
      return;
    }
  } else if (style == Style::Loop) {
    // Wraps both ways: 1.25 becomes 0.25, -0.25 becomes 0.75.
    factor_ -= std::floor(factor_);
  } else {
    while (factor_ > 1.0f || factor_ < 0.0f) {
      // Reflects at the end passed: 1.25 becomes 0.75, now running backwards.
      factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
      forward_ = !forward_;
    }
  }
  Sample(factor_);
}

}  // namespace tw::platform
