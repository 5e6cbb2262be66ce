#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace tw::platform {

// Short texts over a HUD point (damage numbers, "Dodge"): each rises by riseDistance over its
// life, holds full alpha for its stay time and then fades out over fadeDuration. Entries are
// pooled: finished ones are reused, and past maxEntries the oldest is recycled.
class UIFloatingText : public Component {
 public:
  struct Entry {
    std::string text;
    Color color;
    float stay = 0.0f;
    float age = 0.0f;
    float offsetY = 0.0f;  // UI units above the widget
    float alpha = 1.0f;
    bool active = false;
  };

  float riseDistance = 40.0f;
  float fadeDuration = 0.5f;
  int maxEntries = 16;
  bool ignoreTimeScale = true;  // HUD texts keep moving while the game is slowed

  void Add(std::string text, const Color& color, float stayDuration);
  void Advance(float dt);
  const std::vector<Entry>& Entries() const { return entries_; }  // active and pooled
  int ActiveCount() const;

  void Update() override;
  std::string_view TypeName() const override { return "UIFloatingText"; }

 private:
  static void Shape(Entry& e, float rise, float fade);
  std::vector<Entry> entries_;
};

}  // namespace tw::platform
