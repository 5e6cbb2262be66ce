#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/scene/frame_system.h"
#include "platform/scene/ref.h"

namespace tw::platform {

class Scene;
class UITweener;
class UIWidget;
class UIFollowTarget;
class UIButton;
class UIAnchor;
class Input;

// The HUD's screen space and its per-frame work. UI space is measured in reference pixels
// (origin bottom left, y up); the screen in real pixels. UI tweens advance at the tweens point
// of the frame; follow widgets are placed at the end of the frame, after every camera moved.
class UISystem : public FrameSystem {
 public:
  static UISystem& Of(Scene& scene);  // added on first use

  glm::vec2 referenceResolution{1280.0f, 720.0f};
  glm::vec2 screenSize{1280.0f, 720.0f};
  // World point → screen pixels (x, y) and depth; none when the point is behind the camera.
  // The front-end's camera provides it; without one, follow widgets stay where they are.
  std::function<std::optional<glm::vec3>(const glm::vec3&)> worldToScreen;

  // Inset from the screen's sides that anchored groups keep (UI units; 0 keeps the layout as made).
  float safeMargin = 0.0f;

  // The axis that is shorter than the reference's shape decides, so the whole reference layout
  // fits the screen; the other axis gets room to spare, which anchored groups spread into.
  float UIUnitsPerPixel() const;
  // The screen measured in UI units: the reference resolution grown along one axis.
  glm::vec2 UISize() const { return screenSize * UIUnitsPerPixel(); }
  glm::vec2 ScreenToUI(const glm::vec2& pixels) const { return pixels * UIUnitsPerPixel(); }
  glm::vec2 UIToScreen(const glm::vec2& ui) const { return ui / UIUnitsPerPixel(); }

  // The topmost shown widget marked as a touch target under a UI point, or none.
  UIWidget* WidgetAt(const glm::vec2& uiPoint) const;

  void Register(UIWidget& widget);
  void Register(UITweener& tweener);
  void Register(UIFollowTarget& follower);
  void Register(UIAnchor& anchor);

  // A tweener starting to play takes its property; the tweener that held it stops.
  void Claim(UITweener& tweener);
  void Release(const UITweener& tweener);

  // Fingers and the mouse on buttons: a touch that begins over a button's widget presses it,
  // and its end releases it (a click when it ends over the same button). Run after the input
  // snapshot of the frame.
  void RouteTouches(const Input& input);

  void BeginFrame() override;
  void AdvanceTweens(float dt, float unscaledDt) override;
  void EndFrame() override;

 private:
  struct ClaimEntry {
    const void* object;
    int property;
    Ref<UITweener> holder;
  };
  template <class T>
  static void Prune(std::vector<Ref<T>>& list);

  std::vector<Ref<UIWidget>> widgets_;
  std::vector<Ref<UITweener>> tweeners_;
  std::vector<Ref<UIFollowTarget>> followers_;
  std::vector<Ref<UIAnchor>> anchors_;
  std::vector<ClaimEntry> claims_;
  struct Hold {
    int finger;  // -1 is the mouse
    Ref<UIButton> button;
  };
  std::vector<Hold> holds_;
  const Scene* scene_ = nullptr;
  friend class Scene;
};

}  // namespace tw::platform
