/*
 * Turns changes between successive player readings into decaying effect levels, then paints them.
 * Update compares the new reading with last_, so it must see the frames in order; Draw and Shake
 * read the levels without changing them.
 */
#include "app/window/feedback_overlay.h"

#include <algorithm>
#include <cmath>

#include "app/window/paint_batch.h"

namespace tw::window {
namespace {

// Linear fall, stopping at 0: a level of 1 takes span seconds to run out.
float Fall(float v, float seconds, float span) { return std::max(0.0f, v - seconds / span); }

}  // namespace

void FeedbackOverlay::Update(const PlayerReading& p, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  clock_ += seconds;
  flash_ = Fall(flash_, seconds, kFlashSeconds);
  shake_ = Fall(shake_, seconds, kShakeSeconds);
  respawnFade_ = Fall(respawnFade_, seconds, kRespawnFadeSeconds);
  if (!p.known) {
    // Storing the unknown reading stops the next known one from being compared with an older
    // player, so it sets off neither a hit nor a respawn.
    last_ = p;
    warnings_.clear();
    return;
  }
  // A hit: health fell while alive (a healing meter only rises).
  if (last_.known && !p.dead && p.health < last_.health - 0.002f) {
    // A loss of 0.1 gives 0.6; a loss of 0.05 gives 0.3, raised to 0.45 so that small hits still
    // show.
    const float hurt = std::clamp((last_.health - p.health) * 6.0f, 0.45f, 1.0f);
    // The larger value wins, so a weak hit does not dim a strong one still fading.
    flash_ = std::max(flash_, hurt);
    shake_ = std::max(shake_, hurt);
  }
  if (p.dead) {
    deathCard_ = std::min(1.0f, deathCard_ + seconds / 0.6f);
  } else {
    if (last_.known && last_.dead) respawnFade_ = 1.0f;
    deathCard_ = 0.0f;
  }
  warnings_.clear();
  if (!p.dead) {
    // Health must be added first and keep this exact text, because Draw looks for it at the front
    // of the list.
    if (p.health < 0.25f) warnings_.emplace_back("Health low");
    if (p.oxygen < 0.3f) warnings_.emplace_back("Oxygen low");
    if (p.hunger < 0.15f) warnings_.emplace_back("Hungry");
    if (p.thirst < 0.15f) warnings_.emplace_back("Thirsty");
    if (p.energy < 0.1f) warnings_.emplace_back("Exhausted");
  }
  last_ = p;
}

glm::vec2 FeedbackOverlay::Shake() const {
  if (!(shake_ > 0.0f)) return glm::vec2(0.0f);
  // Squaring makes the shake die away softly: 1 gives 0.18, while 0.5 gives 0.045.
  const float k = shake_ * shake_ * 0.18f;
  return {std::sin(clock_ * 71.0f) * k, std::cos(clock_ * 53.0f) * k};
}

void FeedbackOverlay::Draw(PaintBatch& b, glm::vec2 screen, float uiScale) const {
  const float edge = std::min(screen.x, screen.y) * 0.16f;
  auto vignette = [&](float alpha) {
    if (!(alpha > 0.0f)) return;
    const platform::Color red{0.75f, 0.02f, 0.02f, alpha};
    const platform::Color none{0.75f, 0.02f, 0.02f, 0.0f};
    b.Gradient({0, 0}, {edge, screen.y}, red, none, true);
    b.Gradient({screen.x - edge, 0}, screen, none, red, true);
    b.Gradient({0, 0}, {screen.x, edge}, red, none, false);
    b.Gradient({0, screen.y - edge}, screen, none, red, false);
  };
  const float pulse = 0.5f + 0.5f * std::sin(clock_ * 5.0f);
  // Low health keeps a faint beat at the edges; a hit flashes them.
  const bool lowHealth = !warnings_.empty() && warnings_.front() == "Health low";
  vignette(std::max(flash_ * 0.6f, lowHealth ? 0.12f + 0.12f * pulse : 0.0f));

  const float s = std::max(uiScale, 0.4f);
  float y = screen.y * 0.66f;
  for (const std::string& w : warnings_) {
    const float px = 22.0f * s;
    const float width = b.TextWidth(w, px);
    const glm::vec2 c{screen.x * 0.5f, y};
    const glm::vec2 half{width * 0.5f + px * 0.7f, px * 0.85f};
    const float a = 0.55f + 0.45f * pulse;
    b.RoundRect(c - half, c + half, px * 0.45f, {0.35f, 0.03f, 0.03f, 0.55f * a});
    b.Label(w, c, px, {1.0f, 0.85f, 0.3f, a});
    y -= px * 2.1f;
  }

  if (deathCard_ > 0.0f) {
    const float a = deathCard_;
    b.Rect({0, 0}, screen, {0.02f, 0.0f, 0.0f, 0.5f * a});
    const glm::vec2 c = screen * 0.5f;
    const glm::vec2 half{260.0f * s, 80.0f * s};
    b.RoundRect(c - half, c + half, 18.0f * s, {0.04f, 0.06f, 0.1f, 0.85f * a});
    b.Label("You died", c + glm::vec2(0.0f, 22.0f * s), 46.0f * s, {0.95f, 0.3f, 0.25f, a});
    b.Label("The sea takes you back in a moment", c - glm::vec2(0.0f, 34.0f * s), 18.0f * s,
            {0.9f, 0.92f, 0.95f, a});
  }
  // Added last, so the black also covers the warnings.
  if (respawnFade_ > 0.0f) b.Rect({0, 0}, screen, {0.0f, 0.0f, 0.0f, respawnFade_ * respawnFade_});
}

}  // namespace tw::window
