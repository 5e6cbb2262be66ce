#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/color.h"

namespace tw::window {

class PaintBatch;

// The small pictures by the HUD's bars, drawn from shapes: a heart, a fish, a drop, a bolt,
// bubbles and a star.
enum class VitalIcon { None, Health, Hunger, Thirst, Energy, Oxygen, Experience };

// The icon a bar's object name asks for (its words, any case); None for other bars.
VitalIcon IconForName(std::string_view name);
// Okabe and Ito's colours, which stay apart for the common kinds of colour blindness.
platform::Color IconColor(VitalIcon icon);
// Drawn in a square of side 2·radius round centre.
void DrawIcon(PaintBatch& batch, VitalIcon icon, glm::vec2 centre, float radius, const platform::Color& c);

}  // namespace tw::window
