/*
 * Keeps a pool of short texts, ageing the active ones each frame and deriving height and alpha
 * from age alone. Add and Advance both go through Shape, which also retires an entry at the end of
 * its life.
 */
#include "platform/ui/ui_floating_text.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace tw::platform {

void UIFloatingText::Add(std::string text, const Color& color, float stayDuration) {
  // A limit of zero or less still leaves room for one text.
  const int most = std::max(maxEntries, 1);
  // The pool's room at once (up to a sane size): later texts reuse it and never allocate.
  const auto room = static_cast<size_t>(std::min(most, 64));
  if (entries_.capacity() < room) entries_.reserve(room);
  Entry* slot = nullptr;
  for (Entry& e : entries_) {
    if (!e.active) {
      slot = &e;
      break;
    }
  }
  if (!slot && static_cast<int>(entries_.size()) < most) slot = &entries_.emplace_back();
  if (!slot) {
    // With the pool full, the entry of greatest age gives way, even if it is still showing.
    slot = &*std::max_element(entries_.begin(), entries_.end(),
                              [](const Entry& a, const Entry& b) { return a.age < b.age; });
  }
  slot->text = std::move(text);
  slot->color = color;
  slot->stay = std::isfinite(stayDuration) ? std::max(stayDuration, 0.0f) : 0.0f;
  slot->age = 0.0f;
  slot->active = true;
  // Shaped at once, or the slot would keep the offset and alpha of its previous text until the
  // next step.
  Shape(*slot, riseDistance, fadeDuration);
}

void UIFloatingText::Shape(Entry& e, float rise, float fade) {
  fade = std::max(fade, 0.0f);
  const float life = e.stay + fade;
  // With stay 1, fade 0.5 and rise 40, age 1.25 gives 40 * 1.25 / 1.5, about 33.3, and alpha 1 -
  // 0.25 / 0.5 = 0.5.
  e.offsetY = life > 0.0f ? rise * std::min(e.age / life, 1.0f) : rise;
  if (e.age <= e.stay) {
    e.alpha = 1.0f;
  } else {
    e.alpha = fade > 0.0f ? std::max(1.0f - (e.age - e.stay) / fade, 0.0f) : 0.0f;
  }
  // With neither stay nor fade, life is 0 and the entry ends within Add.
  if (e.age >= life) e.active = false;
}

void UIFloatingText::Advance(float dt) {
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  for (Entry& e : entries_) {
    if (!e.active) continue;
    e.age += dt;
    Shape(e, riseDistance, fadeDuration);
  }
}

int UIFloatingText::ActiveCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.active; }));
}

void UIFloatingText::Update() {
  Advance(ignoreTimeScale ? scene.time.unscaledDeltaTime : scene.time.deltaTime);
}

}  // namespace tw::platform
