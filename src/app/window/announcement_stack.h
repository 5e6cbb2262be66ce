#pragma once

#include <string>
#include <vector>

namespace tw::platform {
class UILabel;
}

namespace tw::window {

class PaintBatch;

// The game shows one announcement at a time on its label; one that a new one replaces while it
// still shows stays a moment under the new one, on its own plate, and fades: a quick run of
// announcements ("LEVEL UP!", then "Spider Crab Defeated!") reads as a stack. The window's own;
// the game's label is untouched.
class AnnouncementStack {
 public:
  static constexpr float kFadeSeconds = 1.5f;
  static constexpr size_t kMaxShown = 3;

  struct Ghost {
    std::string text;
    float alpha;
  };

  // The label as it is this frame, and the window's time since the last frame.
  void Update(const platform::UILabel* label, float seconds);
  const std::vector<Ghost>& Ghosts() const { return ghosts_; }
  // Under the label, newest first.
  void Draw(PaintBatch& batch, const platform::UILabel& label) const;

 private:
  std::vector<Ghost> ghosts_;
  std::string lastText_;
  float lastAlpha_ = 0.0f;
};

}  // namespace tw::window
