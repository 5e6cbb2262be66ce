/*
 * Builds low-poly animals in code: a kind's name selects a body plan, and the plan selects a mesh,
 * a way of swimming and, together with the name, a colour. The model space has +y up, x to the
 * sides and tails toward -z, with most bodies about one unit long. The shape helpers append to the
 * mesh they are given, and their triangles all come from Tri, so vertices are not shared and each
 * carries the normal of its own facet. Nothing is kept between calls, and the parts of an animal
 * may be added in any order.
 */
#include "app/window/animal_models.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace tw::window {
namespace {

constexpr float kPi = 3.14159265f;

// Gives the three corners one normal, which makes the facet look flat. A triangle with almost no
// area is dropped, because normalizing its zero normal would divide by zero. This happens in
// normal use: where a Blob starts, its radius is 0, neighbouring points of the ring coincide and
// one triangle of each pair collapses.
void Tri(ShapeMesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-9f) return;
  n = glm::normalize(n);
  m.insert(m.end(), {{a, n}, {b, n}, {c, n}});
}

// A fin: both faces of a flat triangle.
void Fin(ShapeMesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // Swapping b and c turns the winding and the normal round, so the fin is lit properly from
  // either side. It also means callers may list the corners in either order, and mirrored fins
  // need no care about winding.
  Tri(m, a, b, c);
  Tri(m, a, c, b);
}

// A body of revolution along z from zFrom to zTo with radius(t), t 0..1, of an elliptic section
// (squash), flat-shaded facets: the low-poly look.
template <class Radius>
void Body(ShapeMesh& m, float zFrom, float zTo, glm::vec2 squash, glm::vec3 at, int rings, int sides,
          Radius radius) {
  // Ring i runs from 0 to rings inclusive, and side j from 0 to sides, where the angle comes back
  // to a full turn and closes the ring. The ends get no cap; a radius of 0 there closes them to a
  // point.
  auto point = [&](int i, int j) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
    const float r = radius(t);
    return at + glm::vec3(std::cos(a) * r * squash.x, std::sin(a) * r * squash.y, zFrom + (zTo - zFrom) * t);
  };
  // Each step makes a quad of two triangles, so 10 rings of 8 sides give at most 160 triangles, or
  // 480 vertices. The winding below faces out only while zTo is greater than zFrom.
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) {
      const glm::vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
      // Wound so the facets face out (the lathe turns counter-clockwise seen from +z).
      Tri(m, a, c, b);
      Tri(m, a, d, c);
    }
  }
}

// A rounded lump that reaches its full radii in the middle. The sine runs over an even step in z,
// so it is more pointed than an ellipsoid: halfway from the centre to an end it is about 0.71 of
// full width, where an ellipsoid has 0.87.
void Blob(ShapeMesh& m, glm::vec3 centre, glm::vec3 radii, int rings = 6, int sides = 8) {
  Body(m, -radii.z, radii.z, {radii.x, radii.y}, centre, rings, sides,
       [](float t) { return std::sin(kPi * t); });
}

// A limb from a to b: a thin spindle of that radius.
void Limb(ShapeMesh& m, glm::vec3 a, glm::vec3 b, float radius) {
  const glm::vec3 axis = b - a;
  const float length = glm::length(axis);
  // Too short to have a direction; the division below would blow up.
  if (length < 1e-5f) return;
  const glm::vec3 z = axis / length;
  // The cross product with z vanishes when the helper is parallel to it, so a nearly upright limb
  // takes the x axis instead.
  const glm::vec3 helper = std::fabs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, z));
  const glm::vec3 y = glm::cross(z, x);
  ShapeMesh local;
  // The real radius goes in through squash, and the lambda gives only the share of it: about 0.65
  // at a, 1 a little before the middle and 0.35 at b. A limb is therefore thinner at b, so pass
  // the root first and the tip second.
  Body(local, 0.0f, length, {radius, radius}, glm::vec3(0.0f), 3, 5,
       [](float t) { return 0.35f + 0.65f * std::sin(kPi * (0.15f + 0.85f * t)); });
  // x, y and z are perpendicular unit vectors in right-handed order, so this only turns the
  // spindle and the facets still face out. Normals are turned but not moved, hence no a in their
  // line.
  for (ShapeVertex& v : local) {
    v.position = a + x * v.position.x + y * v.position.y + z * v.position.z;
    v.normal = x * v.normal.x + y * v.normal.y + z * v.normal.z;
  }
  m.insert(m.end(), local.begin(), local.end());
}

// A streamlined body: widest at `widest` of the way from the tail, a snout of `snout` sharpness.
auto Streamlined(float radius, float widest, float tail = 0.08f) {
  // Here up swells from the tail to the widest point and down closes the snout after it. With
  // radius 0.14, widest 0.55 and tail 0.08 the result is about 0.016 at t = 0, 0.145 at 0.55 and
  // 0.005 at 1. widest must lie strictly between 0 and 1, since both it and 1 - widest are
  // divisors, and the max keeps rounding from handing sqrt a negative number.
  return [=](float t) {
    const float up = std::pow(std::sin(kPi * 0.5f * std::min(t / widest, 1.0f)), 0.7f);
    const float down =
        t > widest ? std::sqrt(std::max(0.0f, 1.0f - std::pow((t - widest) / (1.0f - widest), 2.2f))) : 1.0f;
    return radius * (tail + (1.0f - tail) * up) * down + 0.005f;
  };
}

void SharkTail(ShapeMesh& m, float upper, float lower, float back) {
  // The crescent tail of a shark stands upright, the upper lobe the longer.
  Fin(m, {0, 0.0f, -0.46f}, {0, upper, -0.46f - back}, {0, 0.03f, -0.53f});
  // The lower lobe sweeps back six tenths as far as the upper: with back 0.17 the tips lie at z =
  // -0.562 and -0.63. Both lobes start at -0.46, inside a body that ends at -0.5, so no gap shows.
  Fin(m, {0, 0.0f, -0.46f}, {0, -0.02f, -0.52f}, {0, -lower, -0.46f - back * 0.6f});
}

void Shark(ShapeMesh& m, float girth, float tailUpper) {
  // Wider than tall, with broad pectorals and a tall dorsal: from behind, where the camera
  // follows, the silhouette is a shark's and not a ball.
  Body(m, -0.5f, 0.5f, {0.95f, 0.85f}, {}, 10, 8, Streamlined(girth, 0.55f));
  // The roots are set below the skin so that the fin grows out of the body: with girth 0.14 the
  // back is about 0.12 high here and the front root sits at 0.105. They scale with girth, while
  // the pectorals stay put.
  Fin(m, {0, girth * 0.75f, 0.14f}, {0, girth * 0.75f + 0.26f, -0.08f}, {0, girth * 0.7f, -0.1f});  // dorsal
  Fin(m, {0, girth * 0.4f, -0.3f}, {0, girth * 0.4f + 0.06f, -0.36f}, {0, girth * 0.35f, -0.38f});
  Fin(m, {0.1f, -0.05f, 0.2f}, {0.44f, -0.13f, -0.04f},
      {0.1f, -0.07f, 0.02f});  // pectorals, out and a little down
  Fin(m, {-0.1f, -0.05f, 0.2f}, {-0.1f, -0.07f, 0.02f}, {-0.44f, -0.13f, -0.04f});
  SharkTail(m, tailUpper, 0.18f, 0.17f);
}

// Every point has y = 0, which goes with the up-and-down stroke that SwimStyleOf gives these
// plans.
void Flukes(ShapeMesh& m, float span) {
  // Dolphins and seals: the tail lies flat.
  Fin(m, {0, 0, -0.44f}, {span, 0, -0.58f}, {0, 0, -0.52f});
  Fin(m, {0, 0, -0.44f}, {0, 0, -0.52f}, {-span, 0, -0.58f});
}

// Both lobes share the notch at z = -0.5. The tail looks forked only while back is more than 0.08;
// with the 0.14 that Fish passes, the tips reach -0.56.
void ForkedTail(ShapeMesh& m, float height, float back) {
  Fin(m, {0, 0.0f, -0.42f}, {0, height, -0.42f - back}, {0, 0.0f, -0.5f});
  Fin(m, {0, 0.0f, -0.42f}, {0, 0.0f, -0.5f}, {0, -height, -0.42f - back});
}

void Fish(ShapeMesh& m, glm::vec2 squash, float girth, float tail) {
  Body(m, -0.45f, 0.5f, squash, {}, 8, 8, Streamlined(girth, 0.6f, 0.12f));
  ForkedTail(m, tail, 0.14f);
  // The heights follow girth * squash.y, the body's half height, so the fins stay attached when a
  // plan changes its proportions. For the grouper that is 0.19 * 1.25 = 0.2375, which puts this
  // tip at about 0.32.
  Fin(m, {0, girth * squash.y * 0.9f, 0.15f}, {0, girth * squash.y + 0.08f, -0.02f},
      {0, girth * squash.y * 0.8f, -0.2f});
  Fin(m, {0, -girth * squash.y * 0.85f, -0.05f}, {0, -girth * squash.y - 0.05f, -0.15f},
      {0, -girth * squash.y * 0.7f, -0.25f});
  Fin(m, {0.08f, -0.03f, 0.18f}, {0.2f, -0.08f, 0.06f}, {0.08f, -0.05f, 0.08f});
  Fin(m, {-0.08f, -0.03f, 0.18f}, {-0.08f, -0.05f, 0.08f}, {-0.2f, -0.08f, 0.06f});
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

BodyPlan PlanForKind(std::string_view kindName) {
  const std::string k = Lower(kindName);
  // Most specific first: a hammerhead is a shark, a whale shark not a whale.
  static constexpr std::pair<std::string_view, BodyPlan> kWords[] = {
      {"hammerhead", BodyPlan::Hammerhead},
      {"thresher", BodyPlan::Thresher},
      {"whale", BodyPlan::WhaleShark},
      {"goblin", BodyPlan::Shark},
      {"megalodon", BodyPlan::Shark},
      {"shark", BodyPlan::Shark},
      {"greatwhite", BodyPlan::Shark},
      {"mako", BodyPlan::Shark},
      {"tiger", BodyPlan::Shark},
      {"bull", BodyPlan::Shark},
      {"blacktip", BodyPlan::Shark},
      {"orca", BodyPlan::Dolphin},
      {"dolphin", BodyPlan::Dolphin},
      {"seal", BodyPlan::Seal},
      {"lion", BodyPlan::Swarm},
      {"swarm", BodyPlan::Swarm},
      {"tuna", BodyPlan::Tuna},
      {"grouper", BodyPlan::Grouper},
      {"eel", BodyPlan::Eel},
      {"manta", BodyPlan::Ray},
      {"ray", BodyPlan::Ray},
      {"turtle", BodyPlan::Turtle},
      {"crab", BodyPlan::Crab},
      {"lobster", BodyPlan::Lobster},
      {"kraken", BodyPlan::Kraken},
      {"squid", BodyPlan::Kraken},
      {"octopus", BodyPlan::Kraken},
      {"barracuda", BodyPlan::Fish},
      {"mackerel", BodyPlan::Fish},
      {"sardine", BodyPlan::Fish},
      {"clownfish", BodyPlan::Fish},
      {"fish", BodyPlan::Fish},
  };
  // The first word found anywhere in the name wins, so "Hammerhead Shark" stops at the first row
  // and "Lionfish" is a Swarm, because "lion" stands before "fish". A new word must be in lower
  // case and come before any row that would also match its names.
  for (const auto& [word, plan] : kWords) {
    if (k.find(word) != std::string::npos) return plan;
  }
  // An unknown name is no error here, but BuildAnimal makes an empty mesh of it.
  return BodyPlan::None;
}

SwimStyle SwimStyleOf(BodyPlan plan) {
  switch (plan) {
    case BodyPlan::Dolphin:
    case BodyPlan::Seal:
    case BodyPlan::Ray:
      return SwimStyle::UpDown;
    case BodyPlan::Turtle:
    case BodyPlan::Crab:
    case BodyPlan::Lobster:
    case BodyPlan::Kraken:
      return SwimStyle::Still;
    // Takes the sharks and the fish, the eel and the swarm, and also None and Count. A plan added
    // later swims sideways until it gets a case of its own.
    default:
      return SwimStyle::Sideways;
  }
}

glm::vec3 NaturalColor(BodyPlan plan, std::string_view kindName) {
  const std::string k = Lower(kindName);
  // Names are tried before plans, so that kinds sharing a mesh can differ in colour: an orca is
  // built as a dolphin but is nearly black. As in PlanForKind, the first match wins.
  if (k.find("orca") != std::string::npos) return {0.1f, 0.1f, 0.12f};
  if (k.find("tiger") != std::string::npos) return {0.55f, 0.5f, 0.38f};
  if (k.find("blacktip") != std::string::npos) return {0.5f, 0.52f, 0.55f};
  if (k.find("mako") != std::string::npos) return {0.25f, 0.38f, 0.62f};
  if (k.find("megalodon") != std::string::npos) return {0.3f, 0.32f, 0.36f};
  if (k.find("goblin") != std::string::npos) return {0.78f, 0.55f, 0.55f};
  if (k.find("clown") != std::string::npos) return {0.95f, 0.5f, 0.15f};
  if (k.find("barracuda") != std::string::npos) return {0.6f, 0.66f, 0.7f};
  if (k.find("spider") != std::string::npos) return {0.78f, 0.45f, 0.3f};
  // There is no default, so a compiler that checks enum switches can point out a plan without a
  // colour.
  switch (plan) {
    case BodyPlan::Shark:
      return {0.48f, 0.54f, 0.6f};
    case BodyPlan::Hammerhead:
      return {0.52f, 0.56f, 0.5f};
    case BodyPlan::Thresher:
      return {0.4f, 0.42f, 0.55f};
    case BodyPlan::WhaleShark:
      return {0.25f, 0.32f, 0.42f};
    case BodyPlan::Dolphin:
      return {0.45f, 0.52f, 0.62f};
    case BodyPlan::Seal:
      return {0.38f, 0.34f, 0.3f};
    case BodyPlan::Fish:
      return {0.62f, 0.7f, 0.78f};
    case BodyPlan::Grouper:
      return {0.5f, 0.4f, 0.28f};
    case BodyPlan::Tuna:
      return {0.22f, 0.3f, 0.5f};
    case BodyPlan::Eel:
      return {0.4f, 0.42f, 0.2f};
    case BodyPlan::Ray:
      return {0.25f, 0.27f, 0.3f};
    case BodyPlan::Turtle:
      return {0.38f, 0.45f, 0.25f};
    case BodyPlan::Crab:
      return {0.82f, 0.32f, 0.18f};
    case BodyPlan::Lobster:
      return {0.55f, 0.12f, 0.1f};
    case BodyPlan::Swarm:
      return {0.85f, 0.35f, 0.3f};
    case BodyPlan::Kraken:
      return {0.55f, 0.2f, 0.35f};
    case BodyPlan::None:
    case BodyPlan::Count:
      break;
  }
  // A neutral grey for what has no plan.
  return {0.6f, 0.6f, 0.6f};
}

ShapeMesh BuildAnimal(BodyPlan plan) {
  ShapeMesh m;
  switch (plan) {
    case BodyPlan::Shark:
      Shark(m, 0.14f, 0.34f);
      break;
    case BodyPlan::Hammerhead:
      Shark(m, 0.13f, 0.3f);
      // Reaches 0.24 to each side and runs from z = 0.41 to 0.53, so it covers the tip of the
      // snout at 0.5.
      Blob(m, {0, 0.0f, 0.47f}, {0.24f, 0.03f, 0.06f}, 4, 6);  // the hammer
      break;
    case BodyPlan::Thresher:
      Body(m, -0.5f, 0.5f, {0.82f, 1.0f}, {}, 10, 8, Streamlined(0.13f, 0.55f));
      Fin(m, {0, 0.11f, 0.1f}, {0, 0.3f, -0.06f}, {0, 0.1f, -0.1f});
      Fin(m, {0.1f, -0.06f, 0.18f}, {0.32f, -0.18f, 0.0f}, {0.1f, -0.08f, 0.04f});
      Fin(m, {-0.1f, -0.06f, 0.18f}, {-0.1f, -0.08f, 0.04f}, {-0.32f, -0.18f, 0.0f});
      // Back is 0.55 against a height of only 0.12, so the upper tip lies at z = -1.01 and the
      // whole animal is about half as long again as its body.
      SharkTail(m, 0.12f, 0.1f, 0.55f);  // the long whip of the upper lobe
      break;
    case BodyPlan::WhaleShark:
      // Streamlined would end in a point; this profile keeps the head broad. The radius is 0.18 at
      // t = 0.75 and still about 0.155 at the front end.
      Body(m, -0.5f, 0.5f, {1.15f, 0.9f}, {}, 10, 8, [](float t) {
        return 0.17f * std::pow(std::sin(kPi * 0.5f * std::min(t / 0.75f, 1.0f)), 0.6f) *
                   (t > 0.75f ? 0.85f + 0.15f * (1.0f - (t - 0.75f) / 0.25f) : 1.0f) +
               0.01f;
      });
      Fin(m, {0, 0.15f, 0.0f}, {0, 0.34f, -0.14f}, {0, 0.14f, -0.18f});
      Fin(m, {0.14f, -0.07f, 0.2f}, {0.42f, -0.2f, 0.02f}, {0.14f, -0.09f, 0.05f});
      Fin(m, {-0.14f, -0.07f, 0.2f}, {-0.14f, -0.09f, 0.05f}, {-0.42f, -0.2f, 0.02f});
      SharkTail(m, 0.34f, 0.2f, 0.18f);
      break;
    case BodyPlan::Dolphin:
      Body(m, -0.5f, 0.4f, {0.9f, 1.0f}, {}, 10, 8, Streamlined(0.15f, 0.5f, 0.05f));
      // The body stops at z = 0.4 and the beak begins at 0.37, so the two overlap.
      Blob(m, {0, -0.02f, 0.45f}, {0.035f, 0.03f, 0.08f}, 4, 6);        // the beak
      Fin(m, {0, 0.14f, 0.08f}, {0, 0.3f, -0.1f}, {0, 0.13f, -0.12f});  // curved dorsal
      Fin(m, {0.11f, -0.08f, 0.2f}, {0.26f, -0.16f, 0.06f}, {0.1f, -0.1f, 0.1f});
      Fin(m, {-0.11f, -0.08f, 0.2f}, {-0.1f, -0.1f, 0.1f}, {-0.26f, -0.16f, 0.06f});
      Flukes(m, 0.2f);
      break;
    case BodyPlan::Seal:
      Body(m, -0.42f, 0.32f, {1.0f, 0.9f}, {}, 9, 8, Streamlined(0.2f, 0.45f, 0.2f));
      // The head spans z = 0.26 to 0.5 and so overlaps the body, which ends at 0.32.
      Blob(m, {0, 0.03f, 0.38f}, {0.11f, 0.1f, 0.12f}, 5, 8);  // the round head
      Fin(m, {0.14f, -0.1f, 0.16f}, {0.28f, -0.2f, 0.02f}, {0.14f, -0.12f, 0.04f});
      Fin(m, {-0.14f, -0.1f, 0.16f}, {-0.14f, -0.12f, 0.04f}, {-0.28f, -0.2f, 0.02f});
      Flukes(m, 0.15f);
      break;
    case BodyPlan::Fish:
      Fish(m, {0.7f, 1.0f}, 0.14f, 0.2f);
      break;
    case BodyPlan::Grouper:
      Fish(m, {0.75f, 1.25f}, 0.19f, 0.18f);
      Blob(m, {0, -0.05f, 0.42f}, {0.1f, 0.06f, 0.06f}, 4, 6);  // the big lower lip
      break;
    case BodyPlan::Tuna:
      Body(m, -0.45f, 0.5f, {0.8f, 1.0f}, {}, 9, 8, Streamlined(0.16f, 0.45f, 0.06f));
      Fin(m, {0, 0, -0.42f}, {0, 0.28f, -0.58f}, {0, 0.02f, -0.48f});  // the sickle tail
      Fin(m, {0, 0, -0.42f}, {0, -0.02f, -0.48f}, {0, -0.28f, -0.58f});
      Fin(m, {0, 0.14f, 0.1f}, {0, 0.24f, 0.0f}, {0, 0.14f, -0.04f});
      for (int i = 0; i < 4; ++i) {  // finlets down the back
        const float z = -0.12f - 0.07f * static_cast<float>(i);
        const float r = 0.1f - 0.02f * static_cast<float>(i);
        Fin(m, {0, r, z}, {0, r + 0.04f, z - 0.03f}, {0, r, z - 0.04f});
        Fin(m, {0, -r, z}, {0, -r, z - 0.04f}, {0, -r - 0.04f, z - 0.03f});
      }
      Fin(m, {0.1f, -0.02f, 0.16f}, {0.3f, -0.04f, -0.04f}, {0.1f, -0.04f, 0.06f});
      Fin(m, {-0.1f, -0.02f, 0.16f}, {-0.1f, -0.04f, 0.06f}, {-0.3f, -0.04f, -0.04f});
      break;
    case BodyPlan::Eel:
      // The low power flattens the sine, so the thickness hardly changes along the length: about
      // 0.033 at the ends and 0.054 in the middle.
      Body(m, -0.5f, 0.5f, {0.8f, 1.0f}, {}, 14, 6,
           [](float t) { return 0.05f * std::pow(std::sin(kPi * (0.08f + 0.84f * t)), 0.4f) + 0.004f; });
      Fin(m, {0, 0.05f, 0.3f}, {0, 0.08f, -0.45f}, {0, 0.02f, -0.5f});
      break;
    case BodyPlan::Ray:
      Body(m, -0.3f, 0.35f, {1.0f, 0.35f}, {}, 6, 8, Streamlined(0.12f, 0.5f, 0.3f));
      // s mirrors the points across x = 0. That reverses the winding for one side, which does no
      // harm because Fin draws both faces.
      for (float s : {1.0f, -1.0f}) {  // the wings
        Fin(m, {0, 0, 0.3f}, {s * 0.5f, 0.02f, -0.05f}, {0, 0, -0.22f});
      }
      Fin(m, {0.03f, 0, 0.38f}, {0.05f, -0.02f, 0.48f}, {0.0f, 0, 0.36f});
      Fin(m, {-0.03f, 0, 0.38f}, {0.0f, 0, 0.36f}, {-0.05f, -0.02f, 0.48f});
      Limb(m, {0, 0, -0.28f}, {0, 0.02f, -0.75f}, 0.012f);  // the tail
      break;
    case BodyPlan::Turtle:
      // The max is needed: kPi as a float is slightly more than pi, so the sine at t = 1 can come
      // out just below zero, and pow of a negative number with a fractional exponent is NaN. Tri's
      // length test would let a NaN through into the mesh.
      Body(m, -0.3f, 0.3f, {1.0f, 0.42f}, {0, 0.03f, 0}, 6, 10,
           [](float t) { return 0.3f * std::pow(std::max(0.0f, std::sin(kPi * t)), 0.5f); });
      Blob(m, {0, -0.02f, 0}, {0.28f, 0.05f, 0.28f}, 3, 10);  // the belly plate
      Blob(m, {0, 0.02f, 0.4f}, {0.07f, 0.06f, 0.09f}, 4, 6);
      for (float s : {1.0f, -1.0f}) {
        // The front flippers reach x = 0.55, the hind ones only 0.34.
        Fin(m, {s * 0.18f, 0, 0.16f}, {s * 0.55f, -0.02f, 0.0f}, {s * 0.2f, 0, 0.04f});
        Fin(m, {s * 0.16f, 0, -0.18f}, {s * 0.34f, -0.02f, -0.32f}, {s * 0.12f, 0, -0.26f});
      }
      break;
    case BodyPlan::Crab:
      Body(m, -0.25f, 0.25f, {1.4f, 0.4f}, {0, 0.08f, 0}, 5, 10,
           [](float t) { return 0.28f * std::pow(std::max(0.0f, std::sin(kPi * t)), 0.6f); });
      for (float s : {1.0f, -1.0f}) {
        // The legs are set at z = 0.12, 0.02, -0.08 and -0.18. Each is two limbs that share the
        // knee, which stands higher than the hip (0.14 against 0.05) before the leg drops to
        // -0.14.
        for (int i = 0; i < 4; ++i) {  // four legs a side, out and down
          const float z = 0.12f - 0.1f * static_cast<float>(i);
          const glm::vec3 hip{s * 0.3f, 0.05f, z};
          const glm::vec3 knee{s * 0.55f, 0.14f, z - 0.04f};
          Limb(m, hip, knee, 0.045f);
          Limb(m, knee, {s * 0.62f, -0.14f, z - 0.06f}, 0.035f);
        }
        Limb(m, {s * 0.22f, 0.06f, 0.2f}, {s * 0.32f, 0.08f, 0.38f}, 0.05f);  // the arm
        // Starts at z = 0.36, just before the arm ends at 0.38, so the two join.
        Blob(m, {s * 0.3f, 0.09f, 0.48f}, {0.09f, 0.06f, 0.12f}, 4, 6);       // the claw
      }
      break;
    case BodyPlan::Lobster:
      // The centres are 0.11 apart and each tail segment is 0.14 long, so neighbours overlap by
      // 0.03. The radius shrinks from 0.082 at the first segment to 0.05 at the last.
      for (int i = 0; i < 6; ++i) {  // the head and the tail's segments
        const float z = 0.2f - 0.11f * static_cast<float>(i);
        const float r = i == 0 ? 0.11f : 0.09f - 0.008f * static_cast<float>(i);
        Blob(m, {0, 0.05f, z}, {r, r * 0.8f, i == 0 ? 0.16f : 0.07f}, 4, 8);
      }
      Fin(m, {0, 0.04f, -0.44f}, {0.16f, 0.02f, -0.58f}, {-0.16f, 0.02f, -0.58f});  // the tail fan
      Fin(m, {0, 0.04f, -0.44f}, {-0.16f, 0.02f, -0.58f}, {0.16f, 0.02f, -0.58f});
      for (float s : {1.0f, -1.0f}) {
        Limb(m, {s * 0.08f, 0.04f, 0.3f}, {s * 0.22f, 0.05f, 0.45f}, 0.025f);
        Blob(m, {s * 0.24f, 0.05f, 0.6f}, {0.07f, 0.04f, 0.14f}, 4, 6);       // the big claws
        Limb(m, {s * 0.03f, 0.08f, 0.36f}, {s * 0.3f, 0.2f, 0.95f}, 0.008f);  // the feelers
        for (int i = 0; i < 4; ++i) {
          const float z = 0.22f - 0.07f * static_cast<float>(i);
          Limb(m, {s * 0.08f, 0.0f, z}, {s * 0.26f, -0.12f, z - 0.03f}, 0.014f);
        }
      }
      break;
    case BodyPlan::Swarm: {
      // A handful of lionfish, each with its fan of spines.
      const glm::vec3 at[] = {{0, 0, 0.1f},          {0.28f, 0.12f, -0.1f},   {-0.3f, 0.06f, -0.05f},
                              {0.1f, -0.22f, -0.2f}, {-0.12f, 0.26f, -0.25f}, {0.32f, -0.12f, 0.2f},
                              {-0.26f, -0.2f, 0.22f}};
      for (const glm::vec3& p : at) {
        Body(m, -0.12f, 0.12f, {0.6f, 1.0f}, p, 4, 6,
             [](float t) { return 0.055f * std::sin(kPi * (0.1f + 0.8f * t)); });
        // The angle goes from -0.9 to 0.9 radians off upright in steps of 0.36, and each root sits
        // 0.02 further back than the one before. The tips are all 0.12 from the fish's own point
        // on that line, which makes the fan.
        for (int k = 0; k < 6; ++k) {
          const float a = -0.9f + 0.36f * static_cast<float>(k);
          Fin(m, p + glm::vec3(0, 0.04f, 0.04f - 0.02f * static_cast<float>(k)),
              p + glm::vec3(0, 0.04f + 0.12f * std::cos(a),
                            0.12f * std::sin(a) - 0.02f * static_cast<float>(k)),
              p + glm::vec3(0, 0.04f, 0.0f - 0.02f * static_cast<float>(k)));
        }
        Fin(m, p + glm::vec3(0.04f, -0.02f, 0.04f), p + glm::vec3(0.16f, -0.06f, -0.06f),
            p + glm::vec3(0.04f, -0.03f, -0.04f));
        Fin(m, p + glm::vec3(-0.04f, -0.02f, 0.04f), p + glm::vec3(-0.04f, -0.03f, -0.04f),
            p + glm::vec3(-0.16f, -0.06f, -0.06f));
        Fin(m, p + glm::vec3(0, 0, -0.1f), p + glm::vec3(0, 0.06f, -0.18f), p + glm::vec3(0, -0.06f, -0.18f));
      }
      break;
    }
    case BodyPlan::Kraken:
      // The mantle points toward +z. The max guards pow as it does for the turtle, since the
      // sine's argument reaches kPi at t = 1.
      Body(m, -0.05f, 0.5f, {0.9f, 0.9f}, {0, 0.1f, 0}, 8, 10, [](float t) {
        return 0.22f * std::pow(std::max(0.0f, std::sin(kPi * (0.05f + 0.95f * t))), 0.7f) + 0.01f;
      });
      // Eight arms, 45 degrees apart. Each leaves the axis at 0.1, spreads to 0.32 at mid and 0.44
      // at the tip, and falls back from z = -0.02 to -0.54.
      for (int i = 0; i < 8; ++i) {  // the arms, curling back under the mantle
        const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        const glm::vec3 out{std::cos(a), std::sin(a), 0.0f};
        const glm::vec3 root = glm::vec3(0, 0.1f, -0.02f) + out * 0.1f;
        const glm::vec3 mid = root + out * 0.22f + glm::vec3(0, -0.04f, -0.22f);
        const glm::vec3 tip = mid + out * 0.12f + glm::vec3(0, -0.1f, -0.3f);
        // The first limb thins to about 0.018 at mid and the second begins there at about 0.019,
        // so the bend shows hardly any step.
        Limb(m, root, mid, 0.05f);
        Limb(m, mid, tip, 0.03f);
      }
      break;
    // Both leave m empty, so a caller has to accept a mesh without vertices.
    case BodyPlan::None:
    case BodyPlan::Count:
      break;
  }
  return m;
}

}  // namespace tw::window
