/*
 * Draws one frame of the HUD into a batch, in screen pixels with y up. Paint collects the shown
 * widgets with a fade for their distance, sorts them by depth, and goes through them twice: first
 * to settle one caption size for each button width, then to draw them through Widget and record
 * their rectangles. Floating texts come last, over everything else. Widget and FitCaption read the
 * scale and caption sizes that Paint stores, so they give right results only within its run.
 */
#include "app/window/hud_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/window/vital_icons.h"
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

constexpr platform::Color kInk{0.02f, 0.04f, 0.07f, 1.0f};

platform::Color WithAlpha(platform::Color c, float alpha) {
  // clamp would let a NaN through, so an alpha that is not finite becomes 0 and the shape
  // vanishes.
  c.a = std::clamp(std::isfinite(alpha) ? alpha : 0.0f, 0.0f, 1.0f);
  return c;
}

platform::Color Scaled(const platform::Color& c, float k, float alpha) {
  return WithAlpha({std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f)}, alpha);
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// White stands for "no colour given": such widgets get a colour or look chosen here. Alpha is not
// looked at.
bool White(const platform::Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// The follow widget a widget belongs to, if any (itself or one above it).
const platform::UIFollowTarget* FollowerOf(const platform::GameObject& o) {
  // The nearest active follower wins; a disabled one is passed over and the search goes on
  // upwards.
  for (const platform::Transform* t = &o.transform; t; t = t->Parent()) {
    const auto* f = t->gameObject.GetComponent<platform::UIFollowTarget>();
    if (f && f->IsActiveAndEnabled()) return f;
  }
  return nullptr;
}

// The sprite a label sits on, when it is a button's caption.
const platform::UISprite* ButtonUnder(const platform::UIWidget& label) {
  // Only the direct parent counts, so a label deeper under a sprite is not fitted as a caption.
  const platform::Transform* parent = label.transform.Parent();
  return parent ? parent->gameObject.GetComponent<platform::UISprite>() : nullptr;
}

}  // namespace

// Converts UI units to pixels by dividing: at 0.5 units per pixel, a widget 100 units wide at
// scale 1 covers 200 pixels. The absolute scale keeps a mirrored widget from getting a negative
// size. Without a UI system one unit is one pixel.
void HudPainter::ScreenRect(const platform::UIWidget& w, glm::vec2& centre, glm::vec2& size) {
  const platform::UISystem* ui = w.scene.GetSystem<platform::UISystem>();
  const float upp = ui ? ui->UIUnitsPerPixel() : 1.0f;
  const glm::vec3 s = w.transform.LossyScale();
  centre = w.UIPosition() / upp;
  size = w.size * glm::abs(glm::vec2(s.x, s.y)) / upp;
}

platform::Color HudPainter::BarColor(const platform::UIWidget& w) {
  if (const VitalIcon icon = IconForName(w.gameObject.name); icon != VitalIcon::None) {
    // A bar of the animals' health panels keeps the colour it was given.
    if (icon != VitalIcon::Health || White(w.color)) return WithAlpha(IconColor(icon), w.color.a);
  }
  if (!White(w.color)) return w.color;
  static constexpr platform::Color kPalette[] = {
      {0.84f, 0.25f, 0.12f}, {0.9f, 0.62f, 0.0f},  {0.34f, 0.71f, 0.91f},
      {0.94f, 0.89f, 0.26f}, {0.0f, 0.62f, 0.45f}, {0.8f, 0.47f, 0.65f},
  };
  // The hash gives the same name the same colour throughout a run, so a bar does not change colour
  // between frames.
  const size_t pick = std::hash<std::string>()(w.gameObject.name) % std::size(kPalette);
  return WithAlpha(kPalette[pick], w.color.a);
}

// Falls linearly between the two distances: at a depth of 41.5 it is (55 - 41.5) / 27 = 0.5. A
// depth that is not finite gives 0, which hides the widget.
float HudPainter::DistanceFade(float depth) {
  if (!std::isfinite(depth)) return 0.0f;
  return std::clamp((kFadeFar - depth) / (kFadeFar - kFadeNear), 0.0f, 1.0f);
}

void HudPainter::Slider(const platform::UIWidget& w, glm::vec2 lo, glm::vec2 hi, float alpha,
                        const HudFacts& facts, PaintBatch& b) {
  // The cast is unchecked: Widget calls this only after a dynamic_cast has shown that w is a
  // slider.
  const auto& slider = static_cast<const platform::UISlider&>(w);
  const glm::vec2 size = hi - lo;
  const float value = std::clamp(std::isfinite(slider.Value()) ? slider.Value() : 0.0f, 0.0f, 1.0f);
  const platform::Color bar = BarColor(w);
  const float round = std::min(size.y * 0.5f, 6.0f);
  b.RoundRect(lo - 1.5f, hi + 1.5f, round + 1.5f, WithAlpha(kInk, 0.7f * alpha));
  // A slider with a foreground gets only the dark backing from here: no fill, icon or number.
  if (slider.foreground) return;
  b.RoundRect(lo, hi, round, Scaled(bar, 0.28f, 0.9f * alpha));
  if (value > 0.0f) {
    // The fill is at least as wide as its two rounded ends, but no wider than the bar. A bar of
    // 200×20 pixels has a radius of 6, so at a value of 0.01 the fill is 12 pixels wide instead of
    // 2.
    const glm::vec2 end{lo.x + std::max(size.x * value, std::min(size.x, 2.0f * round)), hi.y};
    b.RoundRect(lo, end, round, WithAlpha(bar, alpha));
    // A lighter upper half: the bar reads as a tube, not a flat stripe.
    b.Rect({lo.x + round, lo.y + size.y * 0.55f}, {end.x - round, hi.y - size.y * 0.12f},
           WithAlpha({1.0f, 1.0f, 1.0f}, 0.18f * alpha));
  }
  const VitalIcon icon = IconForName(w.gameObject.name);
  // Bars over the animals, and bars too small to carry a picture, are only bars.
  if (icon == VitalIcon::None || FollowerOf(w.gameObject) || size.y < 8.0f) return;
  const float r = std::max(size.y * 0.85f, 7.0f);
  // The icon overhangs the bar's left end: on a 20 pixel high bar r is 17 and the centre lies 9.35
  // pixels inside, so 7.65 pixels stick out.
  const glm::vec2 at{lo.x + r * 0.55f, (lo.y + hi.y) * 0.5f};
  b.Disc(at, r, WithAlpha(kInk, 0.85f * alpha));
  b.Ring(at, r - 1.5f, r, WithAlpha(bar, alpha));
  DrawIcon(b, icon, at, r * 0.62f, WithAlpha(bar, alpha));
  const float text = std::max(size.y * 0.72f, 10.0f);
  // The number is a rounded percentage: 0.426 shows as 43.
  b.Label(std::to_string(static_cast<int>(std::lround(value * 100.0f))), {hi.x - 6.0f, at.y}, text,
          WithAlpha({1.0f, 1.0f, 1.0f}, alpha), Align::Right);
  if (icon == VitalIcon::Experience && (facts.level > 0 || !facts.playerName.empty())) {
    // A level of 0 means there is none to show, and the line is then the name alone. With both,
    // two spaces part them.
    std::string line = facts.level > 0 ? "Lv " + std::to_string(facts.level) : std::string();
    if (!facts.playerName.empty()) line += (line.empty() ? "" : "  ") + facts.playerName;
    // Beside the bar's right end: the rows above and below are other bars and the label.
    b.Label(line, {hi.x + 10.0f, at.y}, std::max(text * 1.3f, 13.0f), WithAlpha({1.0f, 1.0f, 1.0f}, alpha),
            Align::Left);
  }
}

// Shrinks the caption to 78% of the button's width, then caps it at 22% of the height. On a
// 100×100 button, text 120 pixels wide at size 30 becomes 30 × 78 / 120 = 19.5, under the height
// cap of 22. The scaling takes the text's width as proportional to its size.
float HudPainter::FitCaption(const platform::UILabel& label, const platform::UISprite& button,
                             PaintBatch& b) const {
  float pixels = static_cast<float>(label.fontSize) / unitsPerPixel_;
  glm::vec2 bc, bs;
  ScreenRect(button, bc, bs);
  const float room = bs.x * 0.78f;
  const float wide = b.TextWidth(label.text, pixels);
  if (wide > room && wide > 0.0f) pixels *= room / wide;
  return std::min(pixels, bs.y * 0.22f);
}

void HudPainter::Widget(const platform::UIWidget& w, float fade, const HudFacts& facts, PaintBatch& b) {
  glm::vec2 centre;
  glm::vec2 size;
  ScreenRect(w, centre, size);
  if (!Finite(centre) || !Finite(size)) return;
  const float alpha = w.FinalAlpha() * fade;
  // Written as a negation so that a NaN alpha is turned away too.
  if (!(alpha > 0.0f)) return;
  const glm::vec2 half = size * 0.5f;
  const glm::vec2 lo = centre - half;
  const glm::vec2 hi = centre + half;
  if (dynamic_cast<const platform::UISlider*>(&w)) {
    Slider(w, lo, hi, alpha, facts, b);
  } else if (const auto* sprite = dynamic_cast<const platform::UISprite*>(&w)) {
    const float fill = sprite->FillAmount();
    const platform::Color c = WithAlpha(sprite->color, alpha);
    switch (sprite->fillType) {
      case platform::FillType::Horizontal:
        // An inverted fill grows from the right edge: at 0.25, a 200 pixel wide sprite is painted
        // over its last 50 pixels.
        if (sprite->invertFill)
          b.Rect({hi.x - size.x * fill, lo.y}, hi, c);
        else
          b.Rect(lo, {lo.x + size.x * fill, hi.y}, c);
        break;
      case platform::FillType::Vertical:
        if (sprite->invertFill)
          b.Rect({lo.x, hi.y - size.y * fill}, hi, c);
        else
          b.Rect(lo, {hi.x, lo.y + size.y * fill}, c);
        break;
      case platform::FillType::Radial90:
        // The pie is centred on the lower left corner with the whole size as its radii, so a full
        // fill is a quarter turn that stays within the sprite.
        b.Pie(lo, size, 0.0f, fill * 0.25f, c);
        break;
      case platform::FillType::Radial180:
        // Here the centre is the middle of the lower edge, the radii are half the width and the
        // full height, and a full fill is half a turn.
        b.Pie({centre.x, lo.y}, {half.x, size.y}, -1.5707963f, fill * 0.5f, c);
        break;
      case platform::FillType::Radial360:
        b.Pie(centre, half, 0.0f, fill, c);
        break;
      case platform::FillType::Simple: {
        // A difference of 1% still counts as square, so small rounding errors do not turn a round
        // button into a rounded box: 200×199 is square, 200×197 is not.
        const bool square = std::fabs(size.x - size.y) <= 0.01f * std::max(size.x, size.y);
        const float r = half.x;
        // Tested before the shape, so a pip is a disc even when its sprite is not square.
        if (sprite->spriteName == "toggleLit" || sprite->spriteName == "toggleNormal") {
          // What is left to eat of a carcass: lit pips for the bites still there.
          const bool lit = sprite->spriteName == "toggleLit";
          b.Disc(centre, r, WithAlpha(kInk, 0.8f * alpha));
          b.Disc(centre, r * 0.72f,
                 lit ? WithAlpha({0.95f, 0.55f, 0.4f}, alpha) : WithAlpha({0.35f, 0.35f, 0.4f}, alpha));
        } else if (!square) {
          b.RoundRect(lo, hi, std::min(half.y, 8.0f), c);
        } else if (sprite->spriteName.empty() && White(sprite->color)) {
          // A plain white disc is a stick's base or knob: see-through, with a rim, so the sea
          // shows through and the knob stands out on its base.
          b.Disc(centre, r, WithAlpha({0.85f, 0.92f, 1.0f}, 0.22f * alpha));
          // The rim grows with the stick but never gets thinner than 2 pixels: a radius of 20
          // gives 2, a radius of 60 gives 3.6.
          b.Ring(centre, r - std::max(2.0f, r * 0.06f), r, WithAlpha({1.0f, 1.0f, 1.0f}, 0.55f * alpha));
        } else if (sprite->spriteName.empty()) {
          b.Disc(centre, r, c);  // a badge
          b.Ring(centre, r - 1.5f, r, WithAlpha({1.0f, 1.0f, 1.0f}, 0.5f * alpha));
        } else {
          // A named square is a round button: its colour, a dark rim and a light edge.
          b.Disc(centre, r + 2.0f, WithAlpha(kInk, 0.45f * alpha));
          b.Disc(centre, r, c);
          b.Ring(centre, r - 2.5f, r, WithAlpha({1.0f, 1.0f, 1.0f}, 0.5f * alpha));
        }
        break;
      }
    }
  } else if (const auto* label = dynamic_cast<const platform::UILabel*>(&w)) {
    if (label->text.empty()) return;
    float pixels = static_cast<float>(label->fontSize) / unitsPerPixel_;
    // A caption stays inside its button, at one size for every button of that width.
    if (const platform::UISprite* button = ButtonUnder(w)) {
      pixels = FitCaption(*label, *button, b);
      glm::vec2 bc, bs;
      ScreenRect(*button, bc, bs);
      // The key must be rounded just as in Paint, or the lookup would miss the shared size.
      if (auto it = captionSizes_.find(static_cast<int>(std::lround(bs.x))); it != captionSizes_.end())
        pixels = std::min(pixels, it->second);
    }
    const platform::Color c = WithAlpha(label->color, alpha);
    // The plated pointers are only compared, never followed. Text 100 pixels wide at size 20 gets
    // padding of 14 and 9 pixels on each side, so a plate of 128×38.
    if (std::find(facts.plated.begin(), facts.plated.end(), &w) != facts.plated.end()) {
      const float width = b.TextWidth(label->text, pixels);
      const glm::vec2 pad{pixels * 0.7f, pixels * 0.45f};
      const glm::vec2 plateHalf{width * 0.5f + pad.x, pixels * 0.5f + pad.y};
      b.RoundRect(centre - plateHalf, centre + plateHalf, pixels * 0.4f, WithAlpha(kInk, 0.6f * alpha));
    }
    b.Label(label->text, centre, pixels, c);
  }
}

void HudPainter::Paint(const platform::Scene& scene, const HudFacts& facts, PaintBatch& batch) {
  drawn_.clear();
  const platform::UISystem* ui = scene.GetSystem<platform::UISystem>();
  // Set before the caption pass, since FitCaption divides font sizes by it.
  unitsPerPixel_ = ui ? ui->UIUnitsPerPixel() : 1.0f;
  struct Item {
    int depth;
    size_t order;
    const platform::UIWidget* widget;
    float fade;
  };
  std::vector<Item> items;
  std::vector<std::pair<const platform::UIFloatingText*, float>> floating;
  std::vector<platform::UIWidget*> found;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (o.IsDestroyed()) return;
    const platform::UIFollowTarget* follower = FollowerOf(o);
    // A widget over a world object is not drawn while the object is behind the camera or gone.
    if (follower && !follower->IsOnScreen()) return;
    const float fade = follower ? DistanceFade(follower->Depth()) : 1.0f;
    found.clear();
    o.GetComponents(found);
    for (const platform::UIWidget* w : found) {
      if (w->IsShown()) items.push_back({w->depth, items.size(), w, fade});
    }
    // Floating texts are kept apart from the sorted items, so widget depth has no say over them.
    if (const auto* f = o.GetComponent<platform::UIFloatingText>(); f && f->IsActiveAndEnabled()) {
      floating.emplace_back(f, fade);
    }
  });
  // Parents before children at equal depth (objects are created parent first).
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.depth < b.depth; });
  // The smallest fit is known only once every caption has been measured, hence a pass of its own
  // before any drawing. Two buttons 100 pixels wide whose captions fit at 19.5 and 14 both end up
  // with 14. Captions faded out by distance are measured as well, so the shared size does not jump
  // when one fades in.
  captionSizes_.clear();
  for (const Item& i : items) {
    const auto* label = dynamic_cast<const platform::UILabel*>(i.widget);
    const platform::UISprite* button = label && !label->text.empty() ? ButtonUnder(*label) : nullptr;
    if (!button) continue;
    glm::vec2 bc, bs;
    ScreenRect(*button, bc, bs);
    const int width = static_cast<int>(std::lround(bs.x));
    const float fit = FitCaption(*label, *button, batch);
    auto [it, fresh] = captionSizes_.emplace(width, fit);
    if (!fresh) it->second = std::min(it->second, fit);
  }
  for (const Item& i : items) {
    // A widget faded out completely is neither drawn nor recorded.
    if (!(i.fade > 0.0f)) continue;
    Widget(*i.widget, i.fade, facts, batch);
    if (dynamic_cast<const platform::UIPanel*>(i.widget)) continue;  // panels draw nothing themselves
    glm::vec2 centre, size;
    ScreenRect(*i.widget, centre, size);
    // This is the widget's own rectangle, not the painted outline: a label's text or plate, or a
    // slider's icon, may reach beyond it.
    drawn_.push_back({i.widget->gameObject.name, centre - size * 0.5f, centre + size * 0.5f,
                      FollowerOf(i.widget->gameObject) != nullptr});
  }
  for (const auto& [f, fade] : floating) {
    if (!(fade > 0.0f)) continue;
    const glm::vec3 p = f->transform.Position();
    for (const auto& e : f->Entries()) {
      if (!e.active) continue;
      // The entry's offset is in UI units, so it is added before the division into pixels.
      const glm::vec2 at = glm::vec2(p.x, p.y + e.offsetY) / unitsPerPixel_;
      // Three factors multiply: the colour's own alpha, the entry's current alpha and the fade of
      // the object it follows.
      batch.Label(e.text, at, 22.0f / unitsPerPixel_, WithAlpha(e.color, e.color.a * e.alpha * fade));
    }
  }
}

}  // namespace tw::window
