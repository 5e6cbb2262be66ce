#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"

namespace tw::platform {
class Scene;
class UIWidget;
}  // namespace tw::platform

namespace tw::window {

// One corner of a HUD triangle: screen pixels from the bottom-left corner, a place in the font
// atlas (solid shapes use its solid texel) and a colour with alpha.
struct HudVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
};

// Turns the UI widget model into triangles for one frame: sliders as framed bars, sprites as
// filled shapes (horizontal, vertical and radial fills), labels and floating texts in the
// built-in font; panels' alpha multiplies, hidden widgets are skipped, higher depth on top.
class HudPainter {
 public:
  // The screen size in pixels; widgets are placed through the scene's UISystem.
  void Paint(const platform::Scene& scene, glm::vec2 screen);
  const std::vector<HudVertex>& Vertices() const { return vertices_; }

  // Where a widget lands on the screen: its centre and size in pixels.
  static void ScreenRect(const platform::UIWidget& w, glm::vec2& centre, glm::vec2& size);
  // The colour a slider's bar is filled with: its own colour, or one picked from its name when
  // the layout left it white (there is no art to tell the bars apart).
  static platform::Color BarColor(const platform::UIWidget& w);
  // Width in pixels of a text at a height of `pixels` per line.
  static float TextWidth(std::string_view text, float pixels);

 private:
  void Rect(glm::vec2 min, glm::vec2 max, const platform::Color& c);
  void Pie(glm::vec2 centre, glm::vec2 half, float from, float amount, const platform::Color& c);
  void Text(std::string_view text, glm::vec2 centre, float pixels, const platform::Color& c);
  void Widget(const platform::Scene& scene, const platform::UIWidget& w);

  std::vector<HudVertex> vertices_;
  float unitsPerPixel_ = 1.0f;
};

}  // namespace tw::window
