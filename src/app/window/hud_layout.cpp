/*
 * Moves the HUD's groups of widgets under anchor objects, one anchor for each side or corner in
 * use within a holder. Apply gathers the scene's root objects, opens plain holders to treat their
 * children as separate groups, and hands each group to Anchor, which measures it, picks a side and
 * finds or creates the anchor by name. Groups already anchored are no longer roots or direct
 * children of their holder, so a repeated call moves only newcomers.
 */
#include "app/window/hud_layout.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"

namespace tw::window {
namespace {

bool HasUi(platform::GameObject& o) {
  if (o.GetComponent<platform::UIWidget>()) return true;
  for (int i = 0; i < o.transform.ChildCount(); ++i) {
    if (HasUi(o.transform.GetChild(i)->gameObject)) return true;
  }
  return false;
}

// A plain holder of HUD groups: a panel (or nothing) at the origin, with no size of its own.
bool IsContainer(platform::GameObject& o) {
  if (o.transform.ChildCount() == 0 || glm::vec2(o.transform.LocalPosition()) != glm::vec2(0.0f))
    return false;
  std::vector<platform::UIWidget*> widgets;
  o.GetComponents(widgets);
  for (platform::UIWidget* w : widgets) {
    if (!dynamic_cast<platform::UIPanel*>(w)) return false;
  }
  return true;
}

// Grows lo..hi over the widgets of the object and its descendants. The two corners mean nothing
// until any is true. Panels do not count, as their size says nothing of what they hold.
void Bounds(platform::GameObject& o, glm::vec2 reference, glm::vec2& lo, glm::vec2& hi, bool& any) {
  std::vector<platform::UIWidget*> widgets;
  o.GetComponents(widgets);
  for (platform::UIWidget* w : widgets) {
    if (dynamic_cast<platform::UIPanel*>(w)) continue;
    const glm::vec2 at(w->transform.Position());
    const glm::vec2 half = glm::abs(w->size) * 0.5f;
    // Full-screen pictures say nothing of where a group belongs.
    if (!(half.x * 2.0f < reference.x && half.y * 2.0f < reference.y)) continue;
    // The first widget sets the box, so the caller's starting zeros do not pull it towards the
    // origin.
    lo = any ? glm::min(lo, at - half) : at - half;
    hi = any ? glm::max(hi, at + half) : at + half;
    any = true;
  }
  for (int i = 0; i < o.transform.ChildCount(); ++i) {
    Bounds(o.transform.GetChild(i)->gameObject, reference, lo, hi, any);
  }
}

}  // namespace

glm::vec2 HudLayout::SideFor(glm::vec2 lo, glm::vec2 hi, glm::vec2 reference) {
  glm::vec2 side;
  for (int i = 0; i < 2; ++i) {
    const float middle = (lo[i] + hi[i]) * 0.5f;
    // On a 1280 wide reference the thirds lie at about 427 and 853: a middle of 300 gives 0, 640
    // gives 0.5 and 1100 gives 1.
    side[i] = middle < reference[i] / 3.0f ? 0.0f : middle > reference[i] * 2.0f / 3.0f ? 1.0f : 0.5f;
  }
  return side;
}

void HudLayout::Anchor(platform::Scene& scene, platform::GameObject& group, platform::GameObject* container) {
  const glm::vec2 reference = platform::UISystem::Of(scene).referenceResolution;
  glm::vec2 lo(0.0f), hi(0.0f);
  bool any = false;
  Bounds(group, reference, lo, hi, any);
  const glm::vec2 side = SideFor(lo, hi, reference);
  // The name is the key for sharing anchors. The sides are exactly 0, 0.5 or 1, so equal sides
  // give equal text, such as "HudAnchor 1.000000 0.500000".
  const std::string name = "HudAnchor " + std::to_string(side.x) + " " + std::to_string(side.y);
  platform::Transform* home = container ? &container->transform : nullptr;
  platform::GameObject* anchor = nullptr;
  if (home) {
    for (int i = 0; i < home->ChildCount() && !anchor; ++i) {
      if (home->GetChild(i)->gameObject.name == name) anchor = &home->GetChild(i)->gameObject;
    }
  } else {
    anchor = scene.Find(name);
    // An anchor with a parent belongs to a container and must not take in root groups.
    if (anchor && anchor->transform.Parent()) anchor = nullptr;
  }
  if (!anchor) {
    anchor = &scene.CreateObject(name, home);
    anchor->AddComponent<platform::UIAnchor>().side = side;
    anchor->GetComponent<platform::UIAnchor>()->Place();
  }
  group.transform.SetParent(&anchor->transform, false);
}

void HudLayout::Apply(platform::Scene& scene) {
  platform::UISystem& ui = platform::UISystem::Of(scene);
  ui.safeMargin = kSafeMargin;
  // The roots are collected first because Anchor creates objects and changes parents, which must
  // not happen during the walk over the scene.
  std::vector<platform::GameObject*> roots;
  scene.ForEachObject([&](platform::GameObject& o) {
    if (!o.IsDestroyed() && !o.transform.Parent() && !o.GetComponent<platform::UIAnchor>())
      roots.push_back(&o);
  });
  for (platform::GameObject* root : roots) {
    if (root->GetComponent<platform::UIFollowTarget>() || !HasUi(*root)) continue;
    if (!IsContainer(*root)) {
      Anchor(scene, *root, nullptr);
      continue;
    }
    // Collected first for the same reason: moving a child out of the root shifts the indices of
    // the children after it.
    std::vector<platform::GameObject*> groups;
    for (int i = 0; i < root->transform.ChildCount(); ++i) {
      platform::GameObject& child = root->transform.GetChild(i)->gameObject;
      if (child.GetComponent<platform::UIAnchor>() || child.GetComponent<platform::UIFollowTarget>())
        continue;
      if (HasUi(child)) groups.push_back(&child);
    }
    for (platform::GameObject* g : groups) Anchor(scene, *g, root);
  }
}

}  // namespace tw::window
