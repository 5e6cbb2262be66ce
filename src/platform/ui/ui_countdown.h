#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace tw::platform {

// A clock counting game seconds down to zero, showing "m:ss" on its label and the fraction
// left on its sprite's fill. It runs while its object is active, whether or not the panel
// it sits in is shown, and calls onFinished once when it reaches zero.
class UICountdown : public Component {
 public:
  Ref<UILabel> label;
  Ref<UISprite> fill;
  UIBinding onFinished;

  void Begin(float seconds);
  void Stop() { running_ = false; }
  bool IsRunning() const { return running_; }
  float TimeLeft() const { return timeLeft_; }
  float Duration() const { return duration_; }
  // Whole seconds, truncated: 61.5 reads "1:01", 0.4 reads "0:00".
  static std::string Format(float seconds);

  void Update() override;
  std::string_view TypeName() const override { return "UICountdown"; }

 private:
  void Show();
  float duration_ = 0.0f;
  float timeLeft_ = 0.0f;
  bool running_ = false;
};

}  // namespace tw::platform
