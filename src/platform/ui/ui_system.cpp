/*
 * Runs the HUD's frame: anchors are placed and input is routed to buttons at the start, tweeners
 * advance in the middle, and followers are placed at the end. Components register themselves into
 * lists of references, which are pruned of dead entries before they are walked for frame work.
 * Presses are remembered per finger until their end, and claims keep one tweener per object and
 * property.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_tweener.h"
#include "platform/ui/ui_widget.h"

namespace tw::platform {

UISystem& UISystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<UISystem>()) return *s;
  UISystem& s = scene.AddSystem<UISystem>();
  // BeginFrame does nothing until this is set.
  s.scene_ = &scene;
  return s;
}

namespace {

UIButton* ButtonOf(UIWidget* widget) {
  if (!widget) return nullptr;
  // The button may sit on the widget's object or on one above it (a sprite inside a button).
  for (Transform* t = &widget->transform; t; t = t->Parent()) {
    if (auto* b = t->gameObject.GetComponent<UIButton>()) return b;
  }
  return nullptr;
}

}  // namespace

void UISystem::BeginFrame() {
  if (!scene_) return;
  Prune(anchors_);
  // Anchors move first, so touches are tested against this frame's layout.
  for (size_t i = 0; i < anchors_.size(); ++i) {
    if (UIAnchor* a = anchors_[i].Get(); a && a->IsActiveAndEnabled()) a->Place();
  }
  if (const Input* input = scene_->GetSystem<Input>()) RouteTouches(*input);
}

void UISystem::RouteTouches(const Input& input) {
  auto buttonAt = [this](glm::vec2 screen) { return ButtonOf(WidgetAt(ScreenToUI(screen))); };
  auto begin = [&](int finger, glm::vec2 at) {
    UIButton* b = buttonAt(at);
    if (!b) return;
    // Recorded before Press, whose binding may run game code. A touch that begins off every button
    // leaves no hold, so sliding onto one later neither presses nor releases it.
    holds_.push_back(Hold{finger, *b});
    b->Press();
  };
  auto end = [&](int finger, glm::vec2 at) {
    for (auto it = holds_.begin(); it != holds_.end(); ++it) {
      if (it->finger != finger) continue;
      UIButton* b = it->button.Get();
      // The hold goes before Release runs its binding, so nothing here uses the iterator after
      // game code has run. A button destroyed while held just loses its hold.
      holds_.erase(it);
      if (b) b->Release(buttonAt(at) == b);
      return;
    }
  };
  for (const Touch& t : input.Touches()) {
    if (t.phase == TouchPhase::Began) begin(t.fingerId, t.position);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) end(t.fingerId, t.position);
  }
  if (input.GetMouseButtonDown(0)) begin(-1, input.MousePosition());
  if (input.GetMouseButtonUp(0)) end(-1, input.MousePosition());
}

float UISystem::UIUnitsPerPixel() const {
  float upp = 0.0f;
  for (int i = 0; i < 2; ++i) {
    const float ref = referenceResolution[i];
    const float screen = screenSize[i];
    if (!(std::isfinite(ref) && ref > 0.0f && std::isfinite(screen) && screen > 0.0f)) return 1.0f;
    // The larger ratio wins: a 1280x720 reference on a 1600x720 screen gives max(0.8, 1) = 1, so
    // the UI space is 1600x720.
    upp = std::max(upp, ref / screen);
  }
  return upp;
}

template <class T>
void UISystem::Prune(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

void UISystem::Register(UIWidget& widget) { widgets_.emplace_back(widget); }
void UISystem::Register(UITweener& tweener) { tweeners_.emplace_back(tweener); }
void UISystem::Register(UIFollowTarget& follower) { followers_.emplace_back(follower); }
void UISystem::Register(UIAnchor& anchor) { anchors_.emplace_back(anchor); }

UIWidget* UISystem::WidgetAt(const glm::vec2& uiPoint) const {
  UIWidget* best = nullptr;
  for (const auto& ref : widgets_) {
    UIWidget* w = ref.Get();
    if (!w || !w->raycastTarget || !w->IsShown() || !w->Contains(uiPoint)) continue;
    // On equal depth the widget registered later wins.
    if (!best || w->depth >= best->depth) best = w;
  }
  return best;
}

// Hands the entry for this object and property over to the new tweener, or adds one if there is
// none.
void UISystem::Claim(UITweener& tweener) {
  const void* object = &tweener.gameObject;
  const int property = static_cast<int>(tweener.TweenedProperty());
  UITweener* previous = nullptr;
  bool found = false;
  for (ClaimEntry& c : claims_) {
    if (c.object == object && c.property == property) {
      previous = c.holder.Get();
      c.holder = Ref<UITweener>(tweener);
      found = true;
      break;
    }
  }
  if (!found) claims_.push_back({object, property, Ref<UITweener>(tweener)});
  // Stopped after the hand-over, so its OnDisable finds nothing of its own to release.
  if (previous && previous != &tweener && previous->IsEnabled()) previous->SetEnabled(false);
}

void UISystem::Release(const UITweener& tweener) {
  // Entries whose holder is gone are dropped too, whichever tweener is released.
  claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                               [&](const ClaimEntry& c) { return !c.holder || c.holder.Get() == &tweener; }),
                claims_.end());
}

void UISystem::AdvanceTweens(float dt, float unscaledDt) {
  Prune(tweeners_);
  const size_t n = tweeners_.size();  // tweeners created by callbacks join from the next pass
  for (size_t i = 0; i < n; ++i) {
    // Read by index because a callback that registers a tweener can reallocate the list.
    if (UITweener* t = tweeners_[i].Get()) t->Advance(dt, unscaledDt);
  }
}

void UISystem::EndFrame() {
  Prune(followers_);
  // WidgetAt skips dead references itself; pruning here keeps the list from growing.
  Prune(widgets_);
  for (size_t i = 0; i < followers_.size(); ++i) {
    if (UIFollowTarget* f = followers_[i].Get(); f && f->IsActiveAndEnabled()) f->Follow();
  }
}

}  // namespace tw::platform
