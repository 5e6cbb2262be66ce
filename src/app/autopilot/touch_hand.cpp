#include "app/autopilot/touch_hand.h"

#include <algorithm>
#include <cmath>

#include "input/ui_joystick.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"

namespace tw::app {
namespace {

constexpr int kTapFingers = 8;

}  // namespace

void TouchHand::Attach(platform::Scene& scene) {
  scene_ = &scene;
  stick_.Reset();
  stickDown_ = false;
  stickDir_ = glm::vec2(0.0f);
  held_.clear();
  held_.reserve(4);  // a hand's fingers: holding a button never allocates in play
  if (platform::GameObject* o = scene.Find("MoveStick")) {
    if (auto* s = o->GetComponent<input::UIJoystick>()) stick_ = *s;
  }
}

platform::UIWidget* TouchHand::ShownWidget(std::string_view name) const {
  if (!scene_) return nullptr;
  platform::GameObject* o = scene_->Find(name);
  auto* w = o ? o->GetComponent<platform::UIWidget>() : nullptr;
  return w && w->IsShown() ? w : nullptr;
}

glm::vec2 TouchHand::ScreenPoint(const platform::UIWidget& widget) const {
  return platform::UISystem::Of(*scene_).UIToScreen(widget.UIPosition());
}

void TouchHand::Stick(glm::vec2 direction) {
  if (!scene_) return;
  auto* in = scene_->GetSystem<platform::Input>();
  input::UIJoystick* stick = stick_.Get();
  if (!in || !stick) return;
  const float len = glm::length(direction);
  if (!std::isfinite(len)) return;
  if (len > 1.0f) direction /= len;
  if (!(len > 0.05f)) {
    // The thumb rests on the stick's centre: lifting it and landing again at once would read as
    // a double tap.
    direction = glm::vec2(0.0f);
    if (!stickDown_) return;
  }
  platform::UISystem& ui = platform::UISystem::Of(*scene_);
  if (!stickDown_) {
    const auto* area = stick->gameObject.GetComponent<platform::UIWidget>();
    if (!area || !area->IsShown()) return;
    stickAt_ = ui.UIToScreen(area->UIPosition());
    in->TouchDown(kStickFinger, stickAt_);
    stickDown_ = true;
    lastDrag_ = glm::vec2(0.0f);
    // The stick centres on where the finger lands: the drag starts from the next frame.
    stickDir_ = glm::vec2(0.0f);
    return;
  }
  stickDir_ = direction;
  // Drags of less than a UI unit would only jitter the knob; a real thumb rests too.
  const glm::vec2 drag = direction * stick->radius;
  if (glm::length(drag - lastDrag_) < 1.0f) return;
  lastDrag_ = drag;
  in->TouchMove(kStickFinger, stickAt_ + ui.UIToScreen(drag));
}

bool TouchHand::Tap(std::string_view buttonName) {
  const platform::UIWidget* w = ShownWidget(buttonName);
  auto* in = scene_ ? scene_->GetSystem<platform::Input>() : nullptr;
  if (!w || !in) return false;
  // A touch that starts and ends between two frames still begins in one frame and ends in the
  // next: a tap. Fingers take turns so two taps in a row are two touches.
  const int finger = kFirstTapFinger + nextTap_;
  nextTap_ = (nextTap_ + 1) % kTapFingers;
  const glm::vec2 at = ScreenPoint(*w);
  in->TouchDown(finger, at);
  in->TouchUp(finger, at);
  return true;
}

bool TouchHand::Holding(std::string_view buttonName) const {
  for (const Held& h : held_) {
    if (h.button == buttonName) return true;
  }
  return false;
}

bool TouchHand::Hold(std::string_view buttonName) {
  if (Holding(buttonName)) return true;
  const platform::UIWidget* w = ShownWidget(buttonName);
  auto* in = scene_ ? scene_->GetSystem<platform::Input>() : nullptr;
  if (!w || !in) return false;
  int finger = kFirstHoldFinger;
  while (std::any_of(held_.begin(), held_.end(), [finger](const Held& h) { return h.finger == finger; }))
    ++finger;
  Held h{std::string(buttonName), finger, ScreenPoint(*w)};
  in->TouchDown(h.finger, h.at);
  held_.push_back(std::move(h));
  return true;
}

void TouchHand::Release(std::string_view buttonName) {
  auto* in = scene_ ? scene_->GetSystem<platform::Input>() : nullptr;
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->button != buttonName) continue;
    if (in) in->TouchUp(it->finger, it->at);
    held_.erase(it);
    return;
  }
}

void TouchHand::LetGo() {
  auto* in = scene_ ? scene_->GetSystem<platform::Input>() : nullptr;
  if (stickDown_ && in) in->TouchUp(kStickFinger, stickAt_);
  stickDown_ = false;
  stickDir_ = glm::vec2(0.0f);
  while (!held_.empty()) Release(std::string(held_.back().button));
}

}  // namespace tw::app
