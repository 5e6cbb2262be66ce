/*
 * Chooses a status bar's icon from the bar's name, gives the icon its colour and draws it from a
 * few filled shapes. The steps share no state: IconForName yields the enum value that the other
 * two switch on, and DrawIcon takes its colour from the caller instead of asking IconColor. None
 * is a valid value throughout, with a grey colour and nothing drawn.
 */
#include "app/window/vital_icons.h"

#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "app/window/paint_batch.h"

namespace tw::window {

VitalIcon IconForName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 can be where char is signed.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  static constexpr std::pair<std::string_view, VitalIcon> kWords[] = {
      {"health", VitalIcon::Health}, {"hunger", VitalIcon::Hunger}, {"thirst", VitalIcon::Thirst},
      {"energy", VitalIcon::Energy}, {"oxygen", VitalIcon::Oxygen}, {"exp", VitalIcon::Experience},
  };
  // A word matches anywhere in the name, and the first in table order wins, so a name holding both
  // "health" and "energy" gets Health.
  for (const auto& [word, icon] : kWords) {
    if (lower.find(word) != std::string::npos) return icon;
  }
  return VitalIcon::None;
}

platform::Color IconColor(VitalIcon icon) {
  switch (icon) {
    case VitalIcon::Health:
      return {0.84f, 0.25f, 0.12f};  // vermilion
    case VitalIcon::Hunger:
      return {0.9f, 0.62f, 0.0f};  // orange
    case VitalIcon::Thirst:
      return {0.34f, 0.71f, 0.91f};  // sky blue
    case VitalIcon::Energy:
      return {0.94f, 0.89f, 0.26f};  // yellow
    case VitalIcon::Oxygen:
      return {0.0f, 0.62f, 0.45f};  // bluish green
    case VitalIcon::Experience:
      return {0.8f, 0.47f, 0.65f};  // reddish purple
    case VitalIcon::None:
      break;
  }
  return {0.8f, 0.8f, 0.8f};
}

void DrawIcon(PaintBatch& b, VitalIcon icon, glm::vec2 o, float r, const platform::Color& c) {
  // The shapes are laid out on a grid from -1 to 1 round the centre, y up, and scaled by r;
  // lengths such as disc radii must be multiplied by r separately.
  auto p = [&](float x, float y) { return o + glm::vec2(x, y) * r; };
  switch (icon) {
    case VitalIcon::Health:
      b.Disc(p(-0.42f, 0.25f), r * 0.45f, c);
      b.Disc(p(0.42f, 0.25f), r * 0.45f, c);
      // The top corners at 0.84 lie just inside the discs, which reach about 0.85 at that height,
      // so the outline has no notch.
      b.Triangle(p(-0.84f, 0.12f), p(0.84f, 0.12f), p(0.0f, -0.85f), c);
      break;
    case VitalIcon::Hunger:
      b.Pie(p(-0.15f, 0.0f), glm::vec2(r * 0.62f, r * 0.42f), 0.0f, 1.0f, c);
      b.Triangle(p(0.35f, 0.0f), p(0.9f, 0.45f), p(0.9f, -0.45f), c);
      break;
    case VitalIcon::Thirst:
      b.Disc(p(0.0f, -0.25f), r * 0.5f, c);
      // The base is 0.46 wide to each side where the disc is 0.47, so the sides run into the round
      // part without a step.
      b.Triangle(p(-0.46f, -0.08f), p(0.46f, -0.08f), p(0.0f, 0.85f), c);
      break;
    case VitalIcon::Energy:
      b.Triangle(p(0.25f, 0.9f), p(-0.45f, -0.05f), p(0.1f, 0.05f), c);
      b.Triangle(p(-0.1f, 0.0f), p(0.45f, 0.05f), p(-0.25f, -0.9f), c);
      // These two slivers share an edge and fill the middle, where the two blades meet.
      b.Triangle(p(-0.45f, -0.05f), p(0.45f, 0.05f), p(0.1f, 0.15f), c);
      b.Triangle(p(-0.45f, -0.05f), p(-0.1f, -0.15f), p(0.45f, 0.05f), c);
      break;
    case VitalIcon::Oxygen:
      b.Ring(p(-0.3f, -0.3f), r * 0.3f, r * 0.5f, c);
      b.Ring(p(0.35f, 0.1f), r * 0.18f, r * 0.34f, c);
      b.Ring(p(-0.1f, 0.62f), r * 0.12f, r * 0.24f, c);
      break;
    case VitalIcon::Experience:
      for (int i = 0; i < 5; ++i) {
        // Angles run from straight up, hence sine for x and cosine for y: the first tip is at (0,
        // 0.95). Each point's base corners lie 36 degrees to either side, so neighbours share a
        // corner.
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        const float a1 = a + 6.2831853f / 10.0f;
        const float a2 = a - 6.2831853f / 10.0f;
        b.Triangle(p(std::sin(a) * 0.95f, std::cos(a) * 0.95f), p(std::sin(a1) * 0.4f, std::cos(a1) * 0.4f),
                   p(std::sin(a2) * 0.4f, std::cos(a2) * 0.4f), c);
      }
      // Covers the five-sided hole between the points, whose corners are at 0.4.
      b.Disc(o, r * 0.42f, c);
      break;
    case VitalIcon::None:
      break;
  }
}

}  // namespace tw::window
