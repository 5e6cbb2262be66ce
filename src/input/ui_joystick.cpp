/*
 * Turns one finger into a stick direction. Update claims a finger that begins inside the widget's
 * area and feeds its moves and its lift to the press and drag handlers, which move the knob and
 * set the output. A press also stops the pending fade and checks for a double tap; a release
 * resets the stick. The point stored at the press is the origin that later drags are measured
 * from, so a press has to come before a drag.
 */
#include "input/ui_joystick.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/data/field_list.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tween_color.h"
#include "platform/ui/ui_widget.h"

namespace tw::input {

const platform::MethodTable& UIJoystick::Methods() const {
  using platform::MethodTable;
  // Built once and shared by every joystick. The name "FadeOut" must stay the same as the string
  // StartFadeOut uses.
  static const MethodTable table([](MethodTable& t) {
    t.Add("ResetJoystick", &UIJoystick::ResetJoystick);
    t.Add("Disable", &UIJoystick::Disable);
    t.AddRoutine("FadeOut", &UIJoystick::FadeOut);
  });
  return table;
}

void UIJoystick::Describe(platform::FieldList<UIJoystick>& f) {
  f.Add("target", &UIJoystick::target);
  f.Add("scale", &UIJoystick::scale);
  f.Add("radius", &UIJoystick::radius).Min(0);
  f.Add("centerOnPress", &UIJoystick::centerOnPress);
  f.Add("analogOutput", &UIJoystick::analogOutput);
  f.Add("normalize", &UIJoystick::normalize);
  f.Add("deadZone", &UIJoystick::deadZone).Min(0);
  f.Add("fadeOutAlpha", &UIJoystick::fadeOutAlpha).Min(0).Max(1);
  f.Add("fadeOutDelay", &UIJoystick::fadeOutDelay).Min(0);
  f.Add("widgetsToFade", &UIJoystick::widgetsToFade);
  f.Add("widgetsToCenter", &UIJoystick::widgetsToCenter);
  f.Add("doubleTapTimeWindow", &UIJoystick::doubleTapTimeWindow).Min(0);
  f.Add("doubleTapMessageTarget", &UIJoystick::doubleTapMessageTarget);
  f.Add("doubleTabMethodeName", &UIJoystick::doubleTabMethodeName);
}

void UIJoystick::Start() {
  if (centerOnPress) StartFadeOut();
}

void UIJoystick::OnEnable() { ResetJoystick(); }

void UIJoystick::OnDisable() {
  // Letting go of the finger here means a stick disabled in mid-drag comes back idle and waits for
  // a new touch.
  finger_ = -1;
  mPressed = false;
  position = {0.0f, 0.0f};
}

void UIJoystick::Disable() { gameObject.SetActive(false); }

void UIJoystick::ResetJoystick() {
  tapCount = 0;
  position = {0.0f, 0.0f};
  if (platform::GameObject* knob = target.Get()) knob->transform.SetLocalPosition(userInitTouchPos);
  if (centerOnPress) StartFadeOut();
}

void UIJoystick::StartFadeOut() {
  // Stopping the running routine first restarts the delay, so repeated calls never leave two fades
  // waiting.
  StopRoutine("FadeOut");
  StartRoutine("FadeOut");
}

platform::Routine UIJoystick::FadeOut() {
  co_await platform::WaitSeconds{fadeOutDelay};
  for (const auto& ref : widgetsToFade) {
    platform::UIWidget* w = ref.Get();
    if (!w) continue;
    // Only the alpha changes; the fade starts from a copy of the widget's current color and keeps
    // its red, green and blue.
    platform::Color c = w->color;
    c.a = fadeOutAlpha;
    platform::UITweenColor::Begin(w->gameObject, 0.5f, c).ease = platform::Ease::OutQuad;
  }
}

platform::UIWidget* UIJoystick::Area() const { return gameObject.GetComponent<platform::UIWidget>(); }

void UIJoystick::Update() {
  const platform::Input* input = scene.GetSystem<platform::Input>();
  if (!input) return;
  platform::UISystem& ui = platform::UISystem::Of(scene);
  if (finger_ < 0) {
    // A new finger landing on the stick's area takes it.
    const platform::UIWidget* area = Area();
    if (!area || !area->IsShown()) return;
    for (const platform::Touch& t : input->Touches()) {
      if (t.phase != platform::TouchPhase::Began) continue;
      const glm::vec2 p = ui.ScreenToUI(t.position);
      if (!area->Contains(p)) continue;
      finger_ = t.fingerId;
      OnPress(true, p);
      return;
    }
    return;
  }
  const platform::Touch* t = input->FindTouch(finger_);
  // A finger that is no longer in the input counts as lifted, so the stick cannot stay held by a
  // touch whose end was not seen.
  if (!t || t->phase == platform::TouchPhase::Ended || t->phase == platform::TouchPhase::Canceled) {
    const glm::vec2 p = t ? ui.ScreenToUI(t->position) : glm::vec2(userInitTouchPos);
    finger_ = -1;
    OnPress(false, p);
    return;
  }
  if (t->phase == platform::TouchPhase::Moved) OnDrag(ui.ScreenToUI(t->position));
}

void UIJoystick::SendDoubleTap() {
  platform::GameObject* receiver = doubleTapMessageTarget.Get();
  if (!receiver || doubleTabMethodeName.empty()) {
    platform::LogDebug(kNoReceiverWarning);
    return;
  }
  // Every component of the receiver that knows the name hears it; none knowing it is fine.
  std::vector<platform::Component*> components;
  // The pointers are gathered before any message goes out, so a handler that adds a component does
  // not disturb the loop.
  for (const auto& c : receiver->Components()) components.push_back(c.get());
  for (platform::Component* c : components) c->SendMessage(doubleTabMethodeName);
  ++tapCount;
}

void UIJoystick::OnPress(bool pressed, const glm::vec2& uiPoint) {
  mPressed = pressed;
  if (!pressed) {
    ResetJoystick();
    return;
  }
  platform::GameObject* knob = target.Get();
  if (!knob) return;
  // This cancels a fade still waiting out its delay, which would otherwise dim the stick under the
  // finger.
  StopAllRoutines();
  // Unscaled time keeps the tap window the same length when the game is slowed or paused.
  const auto now = static_cast<float>(scene.time.unscaledTime);
  if (now - lastTapTime < doubleTapTimeWindow) {
    SendDoubleTap();
  } else {
    tapCount = 1;
  }
  // Every press moves the window on. With a window of 0.5, presses at 10.0, 10.3 and 10.6 send a
  // double tap on the second and again on the third.
  lastTapTime = now;
  if (centerOnPress) {
    userInitTouchPos = {uiPoint.x, uiPoint.y, 0.0f};
    for (const auto& ref : widgetsToFade) {
      if (platform::UIWidget* w = ref.Get()) {
        platform::UITweenColor::Begin(w->gameObject, 0.1f, platform::Color::White()).ease =
            platform::Ease::InQuad;
      }
    }
    for (const auto& ref : widgetsToCenter) {
      if (platform::GameObject* o = ref.Get()) o->transform.SetPosition(userInitTouchPos);
    }
  } else {
    userInitTouchPos = knob->transform.Position();
    OnDrag(uiPoint);
  }
}

void UIJoystick::OnDrag(const glm::vec2& uiPoint) {
  platform::GameObject* knob = target.Get();
  if (!knob || !mPressed) return;
  platform::Transform& k = knob->transform;
  glm::vec3 offset = glm::vec3(uiPoint.x, uiPoint.y, 0.0f) - userInitTouchPos;
  if (offset.x != 0.0f || offset.y != 0.0f) {
    // The scale applies along the knob's own axes, hence the trip into its local space and back. A
    // scale of (1, 0, 1) lets the knob slide only along its own x.
    offset = k.TransformDirection(k.InverseTransformDirection(offset) * scale);
    offset.z = 0.0f;
  }
  glm::vec3 world = userInitTouchPos + offset;
  world.z = 0.0f;
  // The world position is set first and the local one read back, because the dead zone and radius
  // are measured from the base's origin in its local units.
  k.SetPosition(world);
  glm::vec3 local = k.LocalPosition();
  const float length = glm::length(local);
  if (length < deadZone) {
    position = {0.0f, 0.0f};
    k.SetLocalPosition(glm::vec3(0.0f));
  } else if (length > radius) {
    // Shortens the offset to the rim and keeps its direction: with radius 40, a knob at (60, 80)
    // has length 100, so the factor 0.4 gives (24, 32).
    local *= radius / length;
    k.SetLocalPosition(local);
    position = {local.x, local.y};
  }
  if (analogOutput) position = {k.LocalPosition().x, k.LocalPosition().y};
  // 1 at the rim, 0 at the dead zone's edge; skipped when the two coincide or there is no rim.
  if (normalize && radius > 0.0f && deadZone != radius) {
    const float k1 = (1.0f - radius) / (deadZone - radius);
    position = position / radius * k1;
  }
}

}  // namespace tw::input
