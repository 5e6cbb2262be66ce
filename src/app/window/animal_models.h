#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "app/window/shape_library.h"

namespace tw::window {

// The low-poly animals the window draws (there are no art assets): one body plan per family of
// kinds, each 1 long along +z (head forward) like the plain fish body, so an animal's own scale
// sizes it as before.
enum class BodyPlan {
  None,
  Shark,
  Hammerhead,
  Thresher,
  WhaleShark,
  Dolphin,
  Seal,
  Fish,
  Grouper,
  Tuna,
  Eel,
  Ray,
  Turtle,
  Crab,
  Lobster,
  Swarm,
  Kraken,
  Count
};

// How the swim wave bends a plan: sideways (fish and sharks), up and down (dolphins, seals and
// rays) or not at all (crabs, lobsters, turtles).
enum class SwimStyle { Sideways, UpDown, Still };

// The plan for a kind's name ("GreatWhiteShark", "Spider Crab", "orca", "greatwhite_grown"):
// its words, any case; None for names of no animal.
BodyPlan PlanForKind(std::string_view kind);
SwimStyle SwimStyleOf(BodyPlan plan);
// The kind's own colour (countershaded when drawn), for animals the game gives no colour.
glm::vec3 NaturalColor(BodyPlan plan, std::string_view kind);
ShapeMesh BuildAnimal(BodyPlan plan);

}  // namespace tw::window
