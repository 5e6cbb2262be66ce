/*
 * Keeps fading copies of replaced announcement texts and draws them on plates below the live
 * label. Update runs once a frame and compares the label with the text and opacity remembered from
 * the frame before; Draw reads the resulting list.
 */
#include "app/window/announcement_stack.h"

#include <algorithm>
#include <cmath>

#include "app/window/hud_painter.h"
#include "app/window/paint_batch.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"

namespace tw::window {

void AnnouncementStack::Update(const platform::UILabel* label, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  for (Ghost& g : ghosts_) g.alpha -= seconds / kFadeSeconds;
  ghosts_.erase(
      std::remove_if(ghosts_.begin(), ghosts_.end(), [](const Ghost& g) { return !(g.alpha > 0.0f); }),
      ghosts_.end());
  if (!label) {
    lastText_.clear();
    lastAlpha_ = 0.0f;
    return;
  }
  const bool shown = label->IsShown();
  if (label->text != lastText_) {
    // lastAlpha_ still holds the old text's opacity here, so the ghost starts as bright as the
    // text last was; one at 0.05 or less leaves no ghost.
    if (!lastText_.empty() && lastAlpha_ > 0.05f)
      ghosts_.insert(ghosts_.begin(), Ghost{lastText_, std::min(lastAlpha_, 1.0f)});
    // New ghosts go in at the front, so the cut drops the oldest.
    if (ghosts_.size() > kMaxShown) ghosts_.resize(kMaxShown);
    lastText_ = label->text;
  }
  lastAlpha_ = shown ? label->FinalAlpha() : 0.0f;
}

void AnnouncementStack::Draw(PaintBatch& b, const platform::UILabel& label) const {
  if (ghosts_.empty()) return;
  const platform::UISystem* ui = label.scene.GetSystem<platform::UISystem>();
  const float upp = ui ? ui->UIUnitsPerPixel() : 1.0f;
  glm::vec2 centre, size;
  HudPainter::ScreenRect(label, centre, size);
  const float pixels = static_cast<float>(label.fontSize) / upp * 0.7f;
  // Screen y grows upward, so subtracting moves down; dividing by upp turns UI units into pixels.
  float y = centre.y - static_cast<float>(label.fontSize) / upp * 0.95f;
  for (const Ghost& g : ghosts_) {
    const float width = b.TextWidth(g.text, pixels);
    const glm::vec2 c{centre.x, y - pixels * 0.5f};
    const glm::vec2 half{width * 0.5f + pixels * 0.7f, pixels * 0.5f + pixels * 0.4f};
    b.RoundRect(c - half, c + half, pixels * 0.4f, {0.02f, 0.04f, 0.07f, 0.5f * g.alpha});
    b.Label(g.text, c, pixels, {label.color.r, label.color.g, label.color.b, 0.85f * g.alpha});
    y -= pixels * 2.0f;
  }
}

}  // namespace tw::window
