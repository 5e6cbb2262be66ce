/*
 * Turns the scene's UI widgets into one flat list of coloured, textured triangles. Paint empties
 * the list, gathers the shown widgets, sorts them by depth and hands them one by one to Widget,
 * which finds the screen rectangle and appends shapes through Rect, Pie and Text. Floating texts
 * are appended last and so end up above the widgets. Positions are in pixels with y growing
 * upwards, and the order in the list is the drawing order. The list stays as it is until the next
 * Paint.
 */
#include "app/window/hud_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "app/window/bitmap_font.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"

namespace tw::window {
namespace {

// Floats, so that the texture coordinates derived from them are not cut by integer division.
constexpr float kAtlasWidth = BitmapFont::kGlyphs * BitmapFont::kCellWidth;
constexpr float kAtlasHeight = BitmapFont::kCellHeight;

// The colour with the alpha it is finally drawn with.
platform::Color WithAlpha(platform::Color c, float alpha) {
  // A non-finite alpha becomes 0, and 1.3 becomes 1, so a bad value hides a shape instead of
  // spoiling the blend.
  c.a = std::clamp(std::isfinite(alpha) ? alpha : 0.0f, 0.0f, 1.0f);
  return c;
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A widget that follows a world object is not drawn while the object is behind the camera or gone.
bool OffScreen(const platform::GameObject& o) {
  // Starts at the object itself and climbs to the root, so a label nested under a following object
  // disappears together with it. A disabled follow target is passed over and hides nothing.
  for (const platform::Transform* t = &o.transform; t; t = t->Parent()) {
    const auto* f = t->gameObject.GetComponent<platform::UIFollowTarget>();
    if (f && f->IsActiveAndEnabled() && !f->IsOnScreen()) return true;
  }
  return false;
}

}  // namespace

// Converts from UI units to pixels by dividing by the units per pixel: at 2 units per pixel, a
// widget 100 units wide with scale 1 covers 50 pixels. Without a UISystem one unit counts as one
// pixel. The scale is taken as an absolute value, so a mirrored widget still gets a positive size.
void HudPainter::ScreenRect(const platform::UIWidget& w, glm::vec2& centre, glm::vec2& size) {
  const platform::UISystem* ui = w.scene.GetSystem<platform::UISystem>();
  const float upp = ui ? ui->UIUnitsPerPixel() : 1.0f;
  const glm::vec3 s = w.transform.LossyScale();
  centre = w.UIPosition() / upp;
  size = w.size * glm::abs(glm::vec2(s.x, s.y)) / upp;
}

// A colour counts as white only when all three channels exceed 0.99; otherwise it is returned
// untouched. For white bars the name decides the hue while the widget's own alpha is kept.
// "HealthBar" becomes "healthbar", contains "health" and turns red.
platform::Color HudPainter::BarColor(const platform::UIWidget& w) {
  const platform::Color c = w.color;
  if (!(c.r > 0.99f && c.g > 0.99f && c.b > 0.99f)) return c;
  // The vitals by the words of their names, others by a colour of their own.
  std::string lower = w.gameObject.name;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes beyond ASCII can be.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  static constexpr std::pair<std::string_view, platform::Color> kWords[] = {
      {"health", {0.86f, 0.18f, 0.18f}}, {"hunger", {0.95f, 0.55f, 0.15f}}, {"thirst", {0.25f, 0.55f, 0.95f}},
      {"energy", {0.95f, 0.85f, 0.2f}},  {"oxygen", {0.55f, 0.9f, 0.95f}},  {"exp", {0.45f, 0.85f, 0.35f}},
  };
  // The first match wins, so the order of the table matters for a name that contains two of the
  // words.
  for (const auto& [word, color] : kWords) {
    if (lower.find(word) != std::string::npos) return WithAlpha(color, c.a);
  }
  static constexpr platform::Color kPalette[] = {
      {0.86f, 0.2f, 0.2f},  {0.95f, 0.6f, 0.15f}, {0.2f, 0.6f, 0.95f},
      {0.95f, 0.85f, 0.2f}, {0.55f, 0.9f, 0.95f}, {0.45f, 0.85f, 0.35f},
  };
  // Hashing the name gives a bar the same colour in each frame without storing it; two names may
  // share a colour.
  const size_t pick = std::hash<std::string>()(w.gameObject.name) % std::size(kPalette);
  return WithAlpha(kPalette[pick], c.a);
}

// The result is the cells' total less one font pixel at the end: three characters at two screen
// pixels per font pixel take six cell widths minus 2.
float HudPainter::TextWidth(std::string_view text, float pixels) {
  const float cell = pixels / static_cast<float>(BitmapFont::kCellHeight);
  return static_cast<float>(BitmapFont::Decode(text).size()) * BitmapFont::kCellWidth * cell - cell;
}

void HudPainter::Rect(glm::vec2 min, glm::vec2 max, const platform::Color& c) {
  // Non-finite corners are dropped here, before they can reach the vertex buffer.
  if (c.a <= 0.0f || !Finite(min) || !Finite(max)) return;
  // The atlas's solid texel: the bottom-right corner of the last cell.
  const float u = (kAtlasWidth - 0.5f) / kAtlasWidth;
  // The half-texel offset aims at the middle of the solid texel, so sampling does not land on its
  // border.
  const float v = (kAtlasHeight - 0.5f) / kAtlasHeight;
  const HudVertex a{min.x, min.y, u, v, c.r, c.g, c.b, c.a};
  const HudVertex b{max.x, min.y, u, v, c.r, c.g, c.b, c.a};
  const HudVertex d{max.x, max.y, u, v, c.r, c.g, c.b, c.a};
  const HudVertex e{min.x, max.y, u, v, c.r, c.g, c.b, c.a};
  // Two triangles sharing the diagonal from a to d, because the list is drawn without an index
  // buffer.
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

// Builds a fan of triangles around the centre. The amount is a fraction of a full turn, and half
// holds separate x and y radii, so the outline can be an ellipse.
void HudPainter::Pie(glm::vec2 centre, glm::vec2 half, float from, float amount, const platform::Color& c) {
  if (c.a <= 0.0f || amount <= 0.0f) return;
  const float u = (kAtlasWidth - 0.5f) / kAtlasWidth;
  const float v = (kAtlasHeight - 0.5f) / kAtlasHeight;
  // A full turn gets 32 slices and a quarter turn 8; tiny amounts still get 2.
  const int steps = std::max(2, static_cast<int>(amount * 32.0f));
  auto at = [&](float turn) {
    const float a = from - turn * 6.2831853f;  // clockwise, as clocks and cooldowns run
    return HudVertex{
        centre.x + std::sin(a) * half.x, centre.y + std::cos(a) * half.y, u, v, c.r, c.g, c.b, c.a};
  };
  const HudVertex mid{centre.x, centre.y, u, v, c.r, c.g, c.b, c.a};
  for (int i = 0; i < steps; ++i) {
    vertices_.insert(vertices_.end(), {mid, at(amount * static_cast<float>(i) / static_cast<float>(steps)),
                                       at(amount * static_cast<float>(i + 1) / static_cast<float>(steps))});
  }
}

void HudPainter::Text(std::string_view text, glm::vec2 centre, float pixels, const platform::Color& c) {
  // Written as a negated comparison so that a NaN height is rejected as well.
  if (c.a <= 0.0f || text.empty() || !Finite(centre) || !(pixels > 0.0f)) return;
  // Whole pixels per font pixel where there is room: crisp letters.
  float cell = pixels / static_cast<float>(BitmapFont::kCellHeight);
  // A scale of 1.6 becomes 2, while 0.7 is left alone because rounding it could reach 0 or
  // overshoot the space.
  if (cell >= 1.0f) cell = std::round(cell);
  const std::vector<char32_t> chars = BitmapFont::Decode(text);
  const float width = static_cast<float>(chars.size()) * BitmapFont::kCellWidth * cell - cell;
  // The start is snapped to whole pixels too; a fractional origin would spoil the even letter
  // pixels.
  float x = std::round(centre.x - width * 0.5f);
  const float y = std::round(centre.y - BitmapFont::kCellHeight * cell * 0.5f);
  for (char32_t ch : chars) {
    const int g = BitmapFont::GlyphIndex(ch);
    // Glyph 0 adds no triangles, yet x still advances by a cell, so it leaves a gap in the line.
    if (g != 0) {
      const float u0 = static_cast<float>(g * BitmapFont::kCellWidth) / kAtlasWidth;
      const float u1 = static_cast<float>(g * BitmapFont::kCellWidth + BitmapFont::kCellWidth) / kAtlasWidth;
      const float x1 = x + BitmapFont::kCellWidth * cell;
      const float y1 = y + BitmapFont::kCellHeight * cell;
      // The lower edge gets v = 1 and the upper edge v = 0, because the atlas's first row is the
      // top of the letters while screen y grows upwards.
      const HudVertex a{x, y, u0, 1.0f, c.r, c.g, c.b, c.a};
      const HudVertex b{x1, y, u1, 1.0f, c.r, c.g, c.b, c.a};
      const HudVertex d{x1, y1, u1, 0.0f, c.r, c.g, c.b, c.a};
      const HudVertex e{x, y1, u0, 0.0f, c.r, c.g, c.b, c.a};
      vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    }
    x += BitmapFont::kCellWidth * cell;
  }
}

// Picks the shape by the widget's dynamic type; a widget that is neither slider, sprite nor label
// draws nothing itself. The final alpha replaces the alpha of the widget's colour.
void HudPainter::Widget(const platform::Scene& /*scene*/, const platform::UIWidget& w) {
  glm::vec2 centre;
  glm::vec2 size;
  ScreenRect(w, centre, size);
  if (!Finite(centre) || !Finite(size)) return;
  const float alpha = w.FinalAlpha();
  if (!(alpha > 0.0f)) return;
  const glm::vec2 half = size * 0.5f;
  const glm::vec2 lo = centre - half;
  const glm::vec2 hi = centre + half;
  if (const auto* slider = dynamic_cast<const platform::UISlider*>(&w)) {
    Rect(lo, hi, WithAlpha({0.02f, 0.05f, 0.08f}, 0.8f * alpha));
    // A slider with a foreground gets only the dark backing here, not the built-in bar.
    if (!slider->foreground) {
      // A non-finite value shows as an empty bar. On a bar of 100 by 20 pixels the frame is 2, the
      // inside is 96 wide, and a value of 0.25 fills 24 of it.
      const float value = std::clamp(std::isfinite(slider->Value()) ? slider->Value() : 0.0f, 0.0f, 1.0f);
      // A two-pixel frame, thinner on bars too small for it.
      const float frame = std::min(2.0f, std::min(size.x, size.y) * 0.15f);
      const glm::vec2 inLo = lo + frame;
      const glm::vec2 inHi = hi - frame;
      const platform::Color bar = BarColor(w);
      Rect(inLo, inHi, WithAlpha({bar.r * 0.3f, bar.g * 0.3f, bar.b * 0.3f}, alpha));
      Rect(inLo, {inLo.x + (inHi.x - inLo.x) * value, inHi.y}, WithAlpha(bar, alpha));
    }
  } else if (const auto* sprite = dynamic_cast<const platform::UISprite*>(&w)) {
    const float fill = sprite->FillAmount();
    const platform::Color c = WithAlpha(sprite->color, alpha);
    switch (sprite->fillType) {
      case platform::FillType::Horizontal:
        // Inverted fills keep the right edge, or the top edge for vertical ones, and move the
        // opposite side.
        if (sprite->invertFill)
          Rect({hi.x - size.x * fill, lo.y}, hi, c);
        else
          Rect(lo, {lo.x + size.x * fill, hi.y}, c);
        break;
      case platform::FillType::Vertical:
        if (sprite->invertFill)
          Rect({lo.x, hi.y - size.y * fill}, hi, c);
        else
          Rect(lo, {hi.x, lo.y + size.y * fill}, c);
        break;
      case platform::FillType::Radial90:
        Pie(lo, size, 0.0f, fill * 0.25f, c);
        break;
      case platform::FillType::Radial180:
        Pie({centre.x, lo.y}, {half.x, size.y}, -1.5707963f, fill * 0.5f, c);
        break;
      case platform::FillType::Radial360:
        Pie(centre, half, 0.0f, fill, c);
        break;
      case platform::FillType::Simple:
        // Sides may differ by 1% of the longer one: 100 by 100.5 is still drawn round, 100 by 102
        // becomes a rectangle.
        if (sprite->spriteName.empty() && std::fabs(size.x - size.y) <= 0.01f * std::max(size.x, size.y)) {
          // A square without a picture is a stick's base or knob: round, with a dark rim so a
          // knob shows on a base of its own colour.
          const float rim = std::max(1.5f, half.x * 0.06f);
          Pie(centre, half, 0.0f, 1.0f, WithAlpha({0.02f, 0.05f, 0.08f}, 0.6f * c.a));
          Pie(centre, half - rim, 0.0f, 1.0f, c);
        } else {
          Rect(lo, hi, c);
        }
        break;
    }
  } else if (const auto* label = dynamic_cast<const platform::UILabel*>(&w)) {
    const platform::UISystem* ui = w.scene.GetSystem<platform::UISystem>();
    const float upp = ui ? ui->UIUnitsPerPixel() : 1.0f;
    const float pixels = static_cast<float>(label->fontSize) / upp;
    const platform::Color c = WithAlpha(label->color, alpha);
    // The shadow goes in first, one pixel right and down, so the letters cover it.
    Text(label->text, centre + glm::vec2(1.0f, -1.0f), pixels, {0.0f, 0.0f, 0.0f, c.a * 0.6f});
    Text(label->text, centre, pixels, c);
  }
}

void HudPainter::Paint(const platform::Scene& scene, glm::vec2 screen) {
  vertices_.clear();
  (void)screen;
  const platform::UISystem* ui = scene.GetSystem<platform::UISystem>();
  unitsPerPixel_ = ui ? ui->UIUnitsPerPixel() : 1.0f;
  struct Item {
    int depth;
    size_t order;
    const platform::UIWidget* widget;
  };
  std::vector<Item> items;
  std::vector<const platform::UIFloatingText*> floating;
  std::vector<platform::UIWidget*> found;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (o.IsDestroyed()) return;
    // The buffer is reused for each object to spare allocations, so the previous object's widgets
    // must go first.
    found.clear();
    o.GetComponents(found);
    for (const platform::UIWidget* w : found) {
      if (w->IsShown() && !OffScreen(o)) items.push_back({w->depth, items.size(), w});
    }
    if (const auto* f = o.GetComponent<platform::UIFloatingText>(); f && f->IsActiveAndEnabled()) {
      floating.push_back(f);
    }
  });
  // Parents before children at equal depth (objects are created parent first).
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.depth < b.depth; });
  for (const Item& i : items) Widget(scene, *i.widget);
  for (const platform::UIFloatingText* f : floating) {
    const glm::vec3 p = f->transform.Position();
    for (const auto& e : f->Entries()) {
      if (!e.active) continue;
      // The offset is in UI units, so it is added before the division. The text height is 24 units
      // as well, which at 2 units per pixel makes 12 pixels.
      const glm::vec2 at = glm::vec2(p.x, p.y + e.offsetY) / unitsPerPixel_;
      const float pixels = 24.0f / unitsPerPixel_;
      Text(e.text, at + glm::vec2(1.0f, -1.0f), pixels, {0.0f, 0.0f, 0.0f, e.alpha * 0.6f});
      Text(e.text, at, pixels, WithAlpha(e.color, e.color.a * e.alpha));
    }
  }
}

}  // namespace tw::window
