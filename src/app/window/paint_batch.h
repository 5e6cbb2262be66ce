#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"

namespace tw::window {

class TextAtlas;

// One corner of a HUD triangle: screen pixels from the bottom-left corner, a place in the text
// atlas (shapes use its solid texels) and a colour with alpha.
struct HudVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
};

enum class Align { Left, Centre, Right };

// The flat shapes and outlined text the HUD, the feedback and the menus are drawn with, as one
// list of triangles over the picture. Nothing is drawn with no alpha or at a position that is not
// a number.
class PaintBatch {
 public:
  explicit PaintBatch(TextAtlas* text = nullptr) : text_(text) {}

  void Clear() { vertices_.clear(); }
  const std::vector<HudVertex>& Vertices() const { return vertices_; }
  TextAtlas* Text() const { return text_; }

  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const platform::Color& color);
  void Rect(glm::vec2 lo, glm::vec2 hi, const platform::Color& c);
  // Colours at the low and the high end, across x (horizontal) or y.
  void Gradient(glm::vec2 lo, glm::vec2 hi, const platform::Color& atLo, const platform::Color& atHi,
                bool horizontal);
  void RoundRect(glm::vec2 lo, glm::vec2 hi, float radius, const platform::Color& c);
  // A slice from `from` (radians from straight up, towards the right) of `amount` turns,
  // swept the other way (up, then left), as the HUD's cooldowns run.
  void Pie(glm::vec2 centre, glm::vec2 half, float from, float amount, const platform::Color& c);
  void Disc(glm::vec2 centre, float radius, const platform::Color& c) {
    Pie(centre, glm::vec2(radius), 0.0f, 1.0f, c);
  }
  void Ring(glm::vec2 centre, float inner, float outer, const platform::Color& c);

  // One line of text with a dark outline: `at` is its left end, middle or right end at the
  // height of the middle of its capitals. Returns the width drawn.
  float Label(std::string_view text, glm::vec2 at, float pixels, const platform::Color& fill,
              Align align = Align::Centre, float outlineAlpha = 0.85f);
  float TextWidth(std::string_view text, float pixels) const;

 private:
  void Quad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvTop, glm::vec2 uvBottom, const platform::Color& c);

  TextAtlas* text_;
  std::vector<HudVertex> vertices_;
};

}  // namespace tw::window
