#pragma once

#include <glm/glm.hpp>

namespace tw::platform {
class GameObject;
class Scene;
}  // namespace tw::platform

namespace tw::window {

// Fits the game's HUD, laid out for 1280×720, to a window of any shape: each group of widgets
// (a widget at the top of the HUD and everything under it) is put under an anchor to the side
// or corner of the reference screen it lies nearest (thirds of each axis), so on a wider
// screen the right-hand buttons stay at the right edge and on a taller one the bars stay at
// the top. Widgets that follow world objects and full-screen ones are left alone. Groups the
// game adds later are anchored as they appear; headless nothing of this runs, and on a 16:9
// screen every group stays where the layout put it, inside the safe margin.
class HudLayout {
 public:
  static constexpr float kSafeMargin = 6.0f;  // UI units

  void Apply(platform::Scene& scene);

  // The side (0, 0.5 or 1 on each axis) for a group whose widgets span lo..hi in UI units.
  static glm::vec2 SideFor(glm::vec2 lo, glm::vec2 hi, glm::vec2 reference);

 private:
  void Anchor(platform::Scene& scene, platform::GameObject& group, platform::GameObject* container);
};

}  // namespace tw::window
