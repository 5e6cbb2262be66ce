#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include "platform/data/field_list.h"

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace tw::platform {

// Base of every HUD widget. Position and scale are its transform's (UI units, see UISystem);
// colour and alpha its own; panels above it multiply its alpha. Hiding a widget (visible
// false) hides it and everything under it from drawing and touches, but its object stays
// active: components under a hidden panel keep running.
class UIWidget : public Component {
 public:
  static void Describe(FieldList<UIWidget>& f) {
    f.Add("color", &UIWidget::color);
    f.Add("depth", &UIWidget::depth);
    f.Add("size", &UIWidget::size);
    f.Add("raycastTarget", &UIWidget::raycastTarget);
  }

  UIWidget();

  Color color = Color::White();
  int depth = 0;                   // higher draws on top
  glm::vec2 size{100.0f, 100.0f};  // UI units, centred on the position
  bool raycastTarget = false;      // takes touches (buttons, stick areas)

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha);
  // Its alpha times the alpha of every panel above it.
  float FinalAlpha() const;

  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Drawn: active, enabled, visible, and no widget above it hidden.
  bool IsShown() const;

  glm::vec2 UIPosition() const;
  bool Contains(const glm::vec2& uiPoint) const;

  std::string_view TypeName() const override { return "UIWidget"; }

 private:
  bool visible_ = true;
};

}  // namespace tw::platform
