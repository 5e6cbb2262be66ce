#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/paint_batch.h"
#include "platform/core/color.h"

namespace tw::platform {
class Scene;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace tw::platform

namespace tw::window {

// What the front-end reads from the game for the HUD beyond its widgets.
struct HudFacts {
  std::string playerName;
  int level = 0;
  // Labels drawn on a dark plate of their own (the announcements).
  std::vector<const platform::UIWidget*> plated;
};

// Turns the UI widget model into the batch's shapes for one frame: sliders as rounded bars (the
// vitals with an icon and their number, the experience bar with the level and the name),
// sprites as filled shapes (horizontal, vertical and radial fills; round buttons, a translucent
// stick, the pips of a carcass), labels and floating texts outlined, kept inside the button they
// sit on. Panels' alpha multiplies, hidden widgets are skipped, higher depth on top; a widget
// that follows a world object fades out with the object's distance.
class HudPainter {
 public:
  // Widgets that follow an object are drawn in full up to kFadeNear metres away, not past kFadeFar.
  static constexpr float kFadeNear = 28.0f;
  static constexpr float kFadeFar = 55.0f;

  // A widget as drawn: its object's name and its rectangle in screen pixels (y up).
  struct DrawnWidget {
    std::string name;
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
    bool follows = false;
  };

  void Paint(const platform::Scene& scene, const HudFacts& facts, PaintBatch& batch);
  const std::vector<DrawnWidget>& Drawn() const { return drawn_; }

  // Where a widget lands on the screen: its centre and size in pixels.
  static void ScreenRect(const platform::UIWidget& w, glm::vec2& centre, glm::vec2& size);
  // The colour of a slider's bar: the vitals and experience have their own (told apart without
  // relying on red and green), other bars keep theirs or get one picked from their name.
  static platform::Color BarColor(const platform::UIWidget& w);
  // The alpha factor of a followed object at that distance from the camera.
  static float DistanceFade(float depth);

 private:
  void Widget(const platform::UIWidget& w, float fade, const HudFacts& facts, PaintBatch& batch);
  void Slider(const platform::UIWidget& w, glm::vec2 lo, glm::vec2 hi, float alpha, const HudFacts& facts,
              PaintBatch& batch);

  // The size a caption fits its button at.
  float FitCaption(const platform::UILabel& label, const platform::UISprite& button, PaintBatch& batch) const;

  std::vector<DrawnWidget> drawn_;
  std::map<int, float> captionSizes_;  // the smallest fit among the buttons of each width (pixels)
  float unitsPerPixel_ = 1.0f;
};

}  // namespace tw::window
