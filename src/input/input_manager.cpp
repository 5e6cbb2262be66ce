/*
 * Turns raw touches, mouse and wheel into shared tap, double-tap and pinch events. Each Update
 * handles the back key and the wheel first, then either a two-finger pinch or the tap window,
 * never both.
 */
#include "input/input_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace tw::input {

// These lists are static, so a handler stays registered after its listener is gone unless it is
// taken out with Remove or Clear.
InputManager::Event InputManager::Tapped;
InputManager::Event InputManager::DoubleTapped;
InputManager::Event InputManager::Pinched;

int InputManager::Event::Add(Handler handler) {
  handlers_.emplace_back(nextId_, std::move(handler));
  // Ids only count up, even across Clear, so an old id cannot remove a newer handler.
  return nextId_++;
}

void InputManager::Event::Remove(int id) {
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
      handlers_.end());
}

void InputManager::Event::Raise(InputManager& sender, const InputEventArgs& args) const {
  // A copy: a handler may add or remove handlers.
  const auto handlers = handlers_;
  // A handler removed during this round is still called in it, and one added waits for the next
  // Raise.
  for (const auto& [id, handler] : handlers) handler(sender, args);
}

void InputManager::Update() {
  const platform::Input* input = scene.GetSystem<platform::Input>();
  if (!input) return;
  if (input->GetKeyDown(platform::KeyCode::Escape)) {
    if (platform::Device* device = scene.GetSystem<platform::Device>()) device->Quit();
  }
  testPinch = std::clamp(testPinch + input->MouseScrollDelta().y * 0.1f, 0.0f, 2.0f);
  // The wheel value persists, so the event repeats each update until it is scrolled back to about
  // 1. The tolerance absorbs rounding from the 0.1 steps.
  if (std::abs(testPinch - 1.0f) > 1e-5f) Pinched.Raise(*this, InputEventArgs{testPinch});

  if (input->TouchCount() > 1) {
    const platform::Touch& a = input->GetTouch(0);
    const platform::Touch& b = input->GetTouch(1);
    const float m = glm::length(a.position - b.position);
    // Fingers that landed 100 apart and are now 150 apart report 1.5.
    if (a.phase != platform::TouchPhase::Began && b.phase != platform::TouchPhase::Began) {
      // Two fingers that landed on one spot give no ratio to pinch by.
      if (firstMagnitude > 0.0f) Pinched.Raise(*this, InputEventArgs{m / firstMagnitude});
    } else {
      firstMagnitude = m;
    }
    return;
  }

  const bool pressed =
      (input->TouchCount() == 1 && input->GetTouch(0).phase == platform::TouchPhase::Began) ||
      input->GetMouseButtonDown(0);
  const bool released =
      (input->TouchCount() == 1 && input->GetTouch(0).phase == platform::TouchPhase::Ended) ||
      input->GetMouseButtonUp(0);
  const float now = static_cast<float>(scene.time.unscaledTime);
  // Only the first press opens the window; later presses inside it do not restart the clock.
  if (pressed && !tapping) {
    tapping = true;
    taps = 0;
    lastMouseButtonTime = now;
  }
  if (!tapping) return;
  if (released) ++taps;
  // The verdict waits 0.2 seconds, since a second tap may follow. A press at 1.00 with releases at
  // 1.05 and 1.15 becomes a double tap at about 1.20; a press still held has no release counted
  // and raises nothing.
  if (now - lastMouseButtonTime >= 0.2f) {
    if (taps == 1) {
      Tapped.Raise(*this, InputEventArgs{});
    } else if (taps > 1) {
      DoubleTapped.Raise(*this, InputEventArgs{});
    }
    tapping = false;
  }
}

}  // namespace tw::input
