/*
 * Turns the keys held in a frame into touches and HUD button presses. Update first steers the
 * finger on the move stick, then compares each action key with the copy kept from the previous
 * call, and last hands the wheel to Pinch, which takes at most one step of its gesture per call.
 * It therefore has to run every frame, also with no key held: that is when fingers lift and a
 * pinch finishes. The two gestures meet in stickHeld_, which keeps a new pinch from starting while
 * the stick's finger is down.
 */
#include "app/window/key_stand_ins.h"

#include <algorithm>
#include <cmath>

#include "input/ui_joystick.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"

namespace tw::window {
namespace {

// Gives the first match among active objects, or null. The visit goes on after a match, but
// `found` is no longer overwritten.
template <class T>
T* FindComponent(platform::Scene& scene) {
  T* found = nullptr;
  scene.ForEachObject([&](platform::GameObject& o) {
    if (!found && o.ActiveInHierarchy()) found = o.GetComponent<T>();
  });
  return found;
}

platform::UIButton* ButtonNamed(platform::Scene& scene, const char* name) {
  platform::GameObject* o = scene.Find(name);
  return o ? o->GetComponent<platform::UIButton>() : nullptr;
}

void HoldButton(platform::Scene& scene, const char* name, bool down) {
  platform::UIButton* button = ButtonNamed(scene, name);
  if (!button) return;
  if (down) {
    button->Press();
  } else {
    button->Release(true);
  }
}

}  // namespace

void KeyStandIns::Update(platform::Scene& scene, platform::Input& input, const HeldKeys& keys) {
  platform::UISystem& ui = platform::UISystem::Of(scene);
  // Opposite keys cancel out: left and right together give 0, and with no other direction held the
  // finger lifts.
  glm::vec2 dir(static_cast<float>(keys.right) - static_cast<float>(keys.left),
                static_cast<float>(keys.up) - static_cast<float>(keys.down));
  // A lean of 0.2 or less counts as rest and leaves the keys in charge. A longer one replaces
  // them, cut to length 1: (1, 1) becomes about (0.71, 0.71), while (0.5, 0) stays as it is.
  const bool analog =
      std::isfinite(keys.stick.x) && std::isfinite(keys.stick.y) && glm::length(keys.stick) > 0.2f;
  if (analog) dir = glm::length(keys.stick) > 1.0f ? glm::normalize(keys.stick) : keys.stick;
  if (dir != glm::vec2(0.0f)) {
    // The finger only lands in this frame, at the stick widget's own position; dragging starts
    // with the next call. Without an active stick the flag stays false, so the landing is tried
    // again each frame.
    if (!stickHeld_) {
      if (auto* stick = FindComponent<input::UIJoystick>(scene)) {
        if (const auto* area = stick->gameObject.GetComponent<platform::UIWidget>()) {
          stickAt_ = ui.UIToScreen(area->UIPosition());
          input.TouchDown(kStickFinger, stickAt_);
          stickHeld_ = true;
        }
      }
    } else if (auto* stick = FindComponent<input::UIJoystick>(scene)) {
      // Keys: past the stick's radius, full thrust that way; a gamepad's stick as far as it leans.
      const glm::vec2 offset = analog ? dir * stick->radius : glm::normalize(dir) * stick->radius * 2.0f;
      // With a radius of 80, the right key drags by (160, 0) and a half-leaned gamepad stick by
      // (40, 0), before conversion to screen units. The drag is always measured from the landing
      // point, so it does not add up over frames.
      input.TouchMove(kStickFinger, stickAt_ + ui.UIToScreen(offset));
    }
  } else if (stickHeld_) {
    input.TouchUp(kStickFinger, stickAt_);
    stickHeld_ = false;
  }

  // The action keys work the HUD's own buttons, as a finger on them would.
  if (keys.bite != last_.bite) HoldButton(scene, "BiteButton", keys.bite);
  if (keys.eat != last_.eat) HoldButton(scene, "EatButton", keys.eat);
  if (keys.swimUp != last_.swimUp) HoldButton(scene, "SwimUpButton", keys.swimUp);
  if (keys.swimDown != last_.swimDown) HoldButton(scene, "SwimDownButton", keys.swimDown);
  if (keys.swipe != last_.swipe) HoldButton(scene, "SwipeButton", keys.swipe);
  if (keys.roar != last_.roar) HoldButton(scene, "RoarButton", keys.roar);
  // Acts only as the key goes down, so holding it does not open and close the screen in turn.
  if (keys.stats && !last_.stats) {
    // The screen's own buttons: STATS opens it, its close button closes it.
    const char* name =
        scene.Find("ProgressionMenu") ? "CloseMenuButton" : "StatsButton";  // found only when shown
    if (platform::UIButton* button = ButtonNamed(scene, name)) button->Click();
  }
  if (keys.growl != last_.growl) HoldButton(scene, "GrowlButton", keys.growl);
  if (keys.sprint && !last_.sprint) {
    if (platform::UIButton* button = ButtonNamed(scene, "SprintButton")) button->Click();
  }
  // Has to follow all the comparisons above; copied earlier, every key would look unchanged and no
  // button would react.
  last_ = keys;
  Pinch(scene, input, keys.wheel);
}

void KeyStandIns::Pinch(platform::Scene& scene, platform::Input& input, float notches) {
  // Notches gather here while a pinch is under way or has to wait, and opposite turns cancel. The
  // limit of 5 keeps a long spin from queueing up zoom.
  if (std::isfinite(notches)) pendingNotches_ = std::clamp(pendingNotches_ + notches, -5.0f, 5.0f);
  const glm::vec2 across(1.0f, 0.0f);
  switch (pinch_) {
    case PinchStep::Idle: {
      // Waiting keeps the pending notches, so the pinch starts once the other touches are gone.
      if (pendingNotches_ == 0.0f || input.TouchCount() > 0 || stickHeld_) return;
      pinchCentre_ = platform::UISystem::Of(scene).screenSize * 0.5f;
      const glm::vec2 half = across * (kPinchSpan * 0.5f);
      input.TouchDown(kPinchFingers[0], pinchCentre_ - half);
      input.TouchDown(kPinchFingers[1], pinchCentre_ + half);
      pinch_ = PinchStep::Landed;
      return;
    }
    case PinchStep::Landed: {
      // Two notches close the span from 240 to 160 pixels, two the other way open it to 320. The
      // lower bound keeps the fingers from meeting or crossing. Notches that came in since the
      // landing are included, then the count starts afresh.
      const float span = std::max(kPinchSpan - pendingNotches_ * kPinchPerNotch, 20.0f);
      pendingNotches_ = 0.0f;
      const glm::vec2 half = across * (span * 0.5f);
      input.TouchMove(kPinchFingers[0], pinchCentre_ - half);
      input.TouchMove(kPinchFingers[1], pinchCentre_ + half);
      pinch_ = PinchStep::Moved;
      return;
    }
    case PinchStep::Moved:
      // Each finger lifts where its touch now is. If the touch is no longer found there is no
      // position to lift at, so it is cancelled instead.
      for (int f : kPinchFingers) {
        if (const platform::Touch* t = input.FindTouch(f)) {
          input.TouchUp(f, t->position);
        } else {
          input.TouchCancel(f);
        }
      }
      pinch_ = PinchStep::Idle;
      return;
  }
}

}  // namespace tw::window
