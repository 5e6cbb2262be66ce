/*
 * Counts a duration down by the scene's delta time, redrawing label and fill at each step.
 */
#include "platform/ui/ui_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/scene.h"

namespace tw::platform {

std::string UICountdown::Format(float seconds) {
  // Infinite, negative and not-a-number times read "0:00"; 125.9 becomes 125 and reads "2:05".
  long whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long>(seconds) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", whole / 60, whole % 60);
  return buf;
}

void UICountdown::Begin(float seconds) {
  duration_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  timeLeft_ = duration_;
  // Begin(0) also runs: onFinished then fires from the next Update, not from here.
  running_ = true;
  Show();
}

void UICountdown::Show() {
  if (UILabel* l = label.Get()) l->text = Format(timeLeft_);
  if (UISprite* s = fill.Get()) s->SetFillAmount(duration_ > 0.0f ? timeLeft_ / duration_ : 0.0f);
}

void UICountdown::Update() {
  if (!running_) return;
  timeLeft_ = std::max(timeLeft_ - scene.time.deltaTime, 0.0f);
  Show();
  if (timeLeft_ <= 0.0f) {
    // Cleared before the callback, so that onFinished may call Begin again.
    running_ = false;
    onFinished.Run();
  }
}

}  // namespace tw::platform
