/*
 * Projects a world target to screen pixels, then to UI units, and moves the widget there, keeping
 * its own z.
 */
#include "platform/ui/ui_follow_target.h"

#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {

UIFollowTarget::UIFollowTarget() { UISystem::Of(scene).Register(*this); }

void UIFollowTarget::Follow() {
  GameObject* t = target.Get();
  if (!t || t->IsDestroyed()) {
    onScreen_ = false;
    return;
  }
  UISystem& ui = UISystem::Of(scene);
  const auto& project = worldToScreen ? worldToScreen : ui.worldToScreen;
  if (!project) return;
  const std::optional<glm::vec3> screen = project(t->transform.Position() + worldOffset);
  onScreen_ = screen.has_value();
  // Behind the camera only the flag changes; depth and position keep their last values.
  if (!screen) return;
  depth_ = screen->z;
  const glm::vec2 p = ui.ScreenToUI({screen->x, screen->y});
  transform.SetPosition({p.x, p.y, transform.Position().z});
}

}  // namespace tw::platform
