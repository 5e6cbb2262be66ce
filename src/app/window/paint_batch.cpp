/*
 * Builds the HUD as one growing list of triangles, in the order of the calls. Filled shapes break
 * down into simpler ones: a rounded rectangle into rectangles and pies, a pie or ring into single
 * triangles, a rectangle into a gradient of one colour. Text becomes one quad per glyph. Fills and
 * glyphs can share a draw call because fills point their texture coordinates at the atlas's solid
 * spot. Shapes that could not be seen or have non-finite corners are dropped before they reach the
 * list.
 */
#include "app/window/paint_batch.h"

#include <algorithm>
#include <cmath>

#include "app/window/text_atlas.h"

namespace tw::window {
namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Drawn(const platform::Color& c) { return std::isfinite(c.a) && c.a > 0.0f; }

// Only alpha is limited to 0..1; the other channels pass through unchanged.
HudVertex At(glm::vec2 p, glm::vec2 uv, const platform::Color& c) {
  return HudVertex{p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

void PaintBatch::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const platform::Color& color) {
  if (!Drawn(color) || !Finite(a) || !Finite(b) || !Finite(c)) return;
  const glm::vec2 uv = TextAtlas::SolidUv();
  vertices_.insert(vertices_.end(), {At(a, uv, color), At(b, uv, color), At(c, uv, color)});
}

void PaintBatch::Rect(glm::vec2 lo, glm::vec2 hi, const platform::Color& c) { Gradient(lo, hi, c, c, true); }

void PaintBatch::Gradient(glm::vec2 lo, glm::vec2 hi, const platform::Color& atLo,
                          const platform::Color& atHi, bool horizontal) {
  // One visible end is enough, so a fade from opaque to fully transparent is still drawn.
  if ((!Drawn(atLo) && !Drawn(atHi)) || !Finite(lo) || !Finite(hi)) return;
  const glm::vec2 uv = TextAtlas::SolidUv();
  const HudVertex a = At(lo, uv, atLo);
  // The two corners that are neither `lo` nor `hi` decide the direction: sideways, this one takes
  // the far colour; upwards, the near one.
  const HudVertex b = At({hi.x, lo.y}, uv, horizontal ? atHi : atLo);
  const HudVertex d = At(hi, uv, atHi);
  const HudVertex e = At({lo.x, hi.y}, uv, horizontal ? atLo : atHi);
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void PaintBatch::RoundRect(glm::vec2 lo, glm::vec2 hi, float radius, const platform::Color& c) {
  if (!Drawn(c) || !Finite(lo) || !Finite(hi)) return;
  // No more than half the shorter side: a 100 by 20 box asked for a radius of 50 gets 10 and ends
  // in half circles.
  radius = std::clamp(radius, 0.0f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
  if (!(radius > 0.5f)) {
    Rect(lo, hi, c);
    return;
  }
  // A full-height middle and two side strips that stop short of the corners. The parts meet
  // without overlapping, so a translucent colour is not blended twice.
  Rect({lo.x + radius, lo.y}, {hi.x - radius, hi.y}, c);
  Rect({lo.x, lo.y + radius}, {lo.x + radius, hi.y - radius}, c);
  Rect({hi.x - radius, lo.y + radius}, {hi.x, hi.y - radius}, c);
  const glm::vec2 r(radius);
  // Each corner's quarter, swept from its later angle (Pie turns towards smaller angles).
  Pie({lo.x + radius, lo.y + radius}, r, 4.712389f, 0.25f, c);
  // From pi, pointing to -y, down to pi/2, pointing to +x: the corner at high x and low y. The
  // other three follow the same pattern.
  Pie({hi.x - radius, lo.y + radius}, r, 3.1415927f, 0.25f, c);
  Pie({hi.x - radius, hi.y - radius}, r, 1.5707963f, 0.25f, c);
  Pie({lo.x + radius, hi.y - radius}, r, 6.2831853f, 0.25f, c);
}

// Angle 0 points to +y and pi/2 to +x, and the angle falls as the sweep goes on. `amount` is the
// share of a full turn, capped at 1; the negated test also turns away NaN. Unequal halves give an
// ellipse.
void PaintBatch::Pie(glm::vec2 centre, glm::vec2 half, float from, float amount, const platform::Color& c) {
  if (!Drawn(c) || !(amount > 0.0f) || !Finite(centre) || !Finite(half)) return;
  amount = std::min(amount, 1.0f);
  // A full turn gets 40 slices and a quarter 10; a sliver of 0.03 would get 1 and is raised to 2.
  const int steps = std::max(2, static_cast<int>(amount * 40.0f));
  auto at = [&](float turn) {
    const float a = from - turn * 6.2831853f;  // clockwise, as clocks and cooldowns run
    return glm::vec2(centre.x + std::sin(a) * half.x, centre.y + std::cos(a) * half.y);
  };
  for (int i = 0; i < steps; ++i) {
    Triangle(centre, at(amount * static_cast<float>(i) / static_cast<float>(steps)),
             at(amount * static_cast<float>(i + 1) / static_cast<float>(steps)), c);
  }
}

// Each of the 40 steps is a four-sided piece of the band, cut into two triangles. An outer radius
// not larger than the inner draws nothing.
void PaintBatch::Ring(glm::vec2 centre, float inner, float outer, const platform::Color& c) {
  if (!Drawn(c) || !Finite(centre) || !(outer > inner)) return;
  constexpr int kSteps = 40;
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSteps;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSteps;
    const glm::vec2 d0(std::sin(a0), std::cos(a0));
    const glm::vec2 d1(std::sin(a1), std::cos(a1));
    Triangle(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, c);
    Triangle(centre + d0 * inner, centre + d1 * outer, centre + d1 * inner, c);
  }
}

// Appends without any check of its own, so the caller has to test position and colour first, as
// Label does. The v coordinates are crossed over because y grows upwards here while the atlas's
// rows run down.
void PaintBatch::Quad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvTop, glm::vec2 uvBottom,
                      const platform::Color& c) {
  // uvTop is the picture's top-left texel corner, uvBottom its bottom-right (rows top first).
  const HudVertex a = At(lo, {uvTop.x, uvBottom.y}, c);
  const HudVertex b = At({hi.x, lo.y}, uvBottom, c);
  const HudVertex d = At(hi, {uvBottom.x, uvTop.y}, c);
  const HudVertex e = At({lo.x, hi.y}, uvTop, c);
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

// Measures at the same atlas size Label draws with, so both report the same width. Without an
// atlas it is 0.
float PaintBatch::TextWidth(std::string_view text, float pixels) const {
  if (!text_ || !(pixels > 0.0f)) return 0.0f;
  return text_->Width(text, TextAtlas::SizeFor(pixels));
}

float PaintBatch::Label(std::string_view text, glm::vec2 at, float pixels, const platform::Color& fill,
                        Align align, float outlineAlpha) {
  if (!text_ || text.empty() || !Drawn(fill) || !Finite(at) || !(pixels > 0.0f)) return 0.0f;
  const int size = TextAtlas::SizeFor(pixels);
  const float width = text_->Width(text, size);
  // For a text 100 wide at x = 200, the left edge falls at 150 when centred and at 100 when
  // aligned right.
  float left = at.x;
  if (align == Align::Centre) left -= width * 0.5f;
  if (align == Align::Right) left -= width;
  // Starting on whole pixels keeps glyph edges from smearing across two. For the baseline below,
  // size 20 at y = 100 gives 92.7, rounded to 93.
  left = std::round(left);
  // The middle of the capitals sits on `at`: capitals are about 0.73 of the size tall.
  const float baseline = std::round(at.y - static_cast<float>(size) * 0.365f);
  const std::vector<char32_t> chars = TextAtlas::Decode(text);
  // The outline of the whole text goes in before any fill; done glyph by glyph, an outline would
  // cover the edge of the letter before it.
  for (int pass = 0; pass < 2; ++pass) {
    const bool outline = pass == 0;
    if (outline && !(outlineAlpha > 0.0f)) continue;
    const platform::Color c = outline ? platform::Color{0.02f, 0.04f, 0.07f, fill.a * outlineAlpha} : fill;
    float x = left;
    for (char32_t ch : chars) {
      const TextAtlas::Glyph* g = text_->Find(ch, size, outline);
      if (g) {
        const glm::vec2 topLeft(x + g->offset.x, baseline + g->offset.y);
        Quad({topLeft.x, topLeft.y - g->size.y}, {topLeft.x + g->size.x, topLeft.y}, g->uv0, g->uv1, c);
      }
      // Moves on even when no glyph was found, so the characters after it keep their places.
      x += text_->Advance(ch, size);
    }
  }
  return width;
}

}  // namespace tw::window
