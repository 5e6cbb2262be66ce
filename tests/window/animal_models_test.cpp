#include "app/window/animal_models.h"

#include <gtest/gtest.h>

#include "app/window/object_look.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "wildlife/enemy_aggressive_script.h"

namespace tw::window {
namespace {

struct Box {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};

// The bounds of a model's vertices with z in [zFrom, zTo].
Box Span(const ShapeMesh& m, float zFrom, float zTo) {
  Box b;
  for (const ShapeVertex& v : m) {
    if (v.position.z < zFrom || v.position.z > zTo) continue;
    b.lo = glm::min(b.lo, v.position);
    b.hi = glm::max(b.hi, v.position);
  }
  return b;
}

TEST(AnimalModels, EveryKindOfTheSeaHasABodyOfItsPlan) {
  const std::pair<const char*, BodyPlan> kinds[] = {
      {"GreatWhiteShark", BodyPlan::Shark},
      {"greatwhite_grown", BodyPlan::Shark},
      {"MakoShark", BodyPlan::Shark},
      {"HammerheadShark", BodyPlan::Hammerhead},
      {"ThresherShark", BodyPlan::Thresher},
      {"WhaleShark", BodyPlan::WhaleShark},
      {"MegalodonShark", BodyPlan::Shark},
      {"Seal", BodyPlan::Seal},
      {"Spider Crab", BodyPlan::Crab},
      {"Lobster", BodyPlan::Lobster},
      {"Tuna", BodyPlan::Tuna},
      {"Grouper", BodyPlan::Grouper},
      {"Dolphin", BodyPlan::Dolphin},
      {"Orca", BodyPlan::Dolphin},
      {"LionfishSwarm", BodyPlan::Swarm},
      {"Kraken", BodyPlan::Kraken},
      {"MorayEel", BodyPlan::Eel},
      {"MantaRay", BodyPlan::Ray},
      {"SeaTurtle", BodyPlan::Turtle},
      {"Barracuda", BodyPlan::Fish},
      {"", BodyPlan::None},
      {"GateStone", BodyPlan::None},
  };
  for (const auto& [kind, plan] : kinds) EXPECT_EQ(PlanForKind(kind), plan) << kind;
  for (int p = 1; p < static_cast<int>(BodyPlan::Count); ++p) {
    const ShapeMesh m = BuildAnimal(static_cast<BodyPlan>(p));
    ASSERT_GE(m.size(), 60u) << p;
    EXPECT_EQ(m.size() % 3, 0u);
    const Box all = Span(m, -2.0f, 2.0f);
    // About one long, head forward, as the object's scale expects.
    EXPECT_GT(all.hi.z - all.lo.z, 0.6f) << p;
    EXPECT_LT(glm::length(all.hi - all.lo), 2.5f) << p;
    for (const ShapeVertex& v : m) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << p;
  }
}

TEST(AnimalModels, SharksCarryUprightTailsAndDolphinsAndSealsFlatOnes) {
  // Seen from behind, a tail tells the two apart: a shark's stands taller than wide, a
  // dolphin's flukes lie wider than tall; and they beat the way their tails lie.
  for (BodyPlan p : {BodyPlan::Shark, BodyPlan::Thresher, BodyPlan::Tuna}) {
    const Box tail = Span(BuildAnimal(p), -1.2f, -0.5f);
    EXPECT_GT(tail.hi.y - tail.lo.y, 2.0f * (tail.hi.x - tail.lo.x)) << static_cast<int>(p);
    EXPECT_EQ(SwimStyleOf(p), SwimStyle::Sideways);
  }
  for (BodyPlan p : {BodyPlan::Dolphin, BodyPlan::Seal}) {
    const Box tail = Span(BuildAnimal(p), -1.0f, -0.5f);
    EXPECT_GT(tail.hi.x - tail.lo.x, 2.0f * (tail.hi.y - tail.lo.y)) << static_cast<int>(p);
    EXPECT_EQ(SwimStyleOf(p), SwimStyle::UpDown);
  }
  // A crab is wider than long; a lobster longer than wide; neither beats a tail.
  const Box crab = Span(BuildAnimal(BodyPlan::Crab), -2, 2);
  const Box lobster = Span(BuildAnimal(BodyPlan::Lobster), -2, 2);
  EXPECT_GT(crab.hi.x - crab.lo.x, crab.hi.z - crab.lo.z);
  EXPECT_GT(lobster.hi.z - lobster.lo.z, lobster.hi.x - lobster.lo.x);
  EXPECT_EQ(SwimStyleOf(BodyPlan::Crab), SwimStyle::Still);
}

TEST(AnimalModels, AWildAnimalIsDrawnAsItsKindInItsColoursTintedByItsMaterial) {
  platform::Scene scene(2);
  platform::GameObject& seal = scene.CreateObject("WildSeal");
  seal.AddComponent<wildlife::EnemyAggressiveScript>().enemyName = "Seal";
  auto& body = scene.CreateObject("Body", &seal.transform).AddComponent<platform::Renderer>();
  ObjectLook look = ObjectLook::Of(body);
  EXPECT_EQ(look.plan, BodyPlan::Seal);
  EXPECT_EQ(look.proportions, glm::vec3(1.0f));
  EXPECT_EQ(look.color, NaturalColor(BodyPlan::Seal, "Seal"));
  // The game tints it: its material's colour multiplies the kind's own.
  auto material = std::make_shared<platform::Material>();
  material->SetColor(platform::Material::kMainColor, {1.0f, 0.5f, 0.5f, 1.0f});
  body.sharedMaterial = material;
  look = ObjectLook::Of(body);
  const glm::vec3 own = NaturalColor(BodyPlan::Seal, "Seal");
  EXPECT_NEAR(look.color.x, own.x, 1e-5f);
  EXPECT_NEAR(look.color.y, own.y * 0.5f, 1e-5f);
}

}  // namespace
}  // namespace tw::window
