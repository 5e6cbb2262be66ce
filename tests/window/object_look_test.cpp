/*
 * Checks how an object's look, meaning shape, colour and proportions, is worked out from names and
 * from its renderer. FromNames is tried directly with mesh, material, texture and object names,
 * and Of takes a renderer, where the material's colour and an animated parent also count. Colours
 * are judged by loose comparisons between channels, so shades may be retuned without breaking the
 * table.
 */
#include "app/window/object_look.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/animation.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

// Blue must lead red by more than 0.1 and beat green: (0.2, 0.3, 0.5) passes, while a near grey
// such as (0.5, 0.5, 0.55) does not.
bool Bluish(glm::vec3 c) { return c.z > c.x + 0.1f && c.z > c.y; }
bool Goldish(glm::vec3 c) { return c.x > c.z + 0.2f && c.y > c.z + 0.1f; }
// Red and green must each lie within 0.12 of blue, whatever the brightness, so silver and dark
// stone both pass.
bool Greyish(glm::vec3 c) { return std::abs(c.x - c.z) < 0.12f && std::abs(c.y - c.z) < 0.12f; }
bool Meat(glm::vec3 c) { return c.x > c.y + 0.2f && c.x > c.z + 0.2f; }

TEST(ObjectLook, NamesGiveShapeBodyAndColour) {
  struct Case {
    const char* mesh;
    const char* material;
    const char* texture;
    const char* object;
    bool animated;
    Shape shape;
    bool (*colour)(glm::vec3);
  };
  // The last four rows leave mesh, material and texture empty, so the object's path alone must
  // decide. The two carcass rows share a parent name and differ in shape, which means that the
  // last part of the path counts too.
  const Case cases[] = {
      {"SeaTurtleFemale", "SeaTurtleBlue", "", "WildSpiderCrab/Body", true, Shape::FishBody, Bluish},
      {"BarracudaMale", "BarracudaGold", "", "WildBarracuda/Body", true, Shape::FishBody, Goldish},
      {"mako_grown", "mako", "mako_grey", "Player/MakoModel", true, Shape::FishBody, Greyish},
      {"", "", "", "FishSchool/Fish3", false, Shape::FishBody, Greyish},  // small silver fish
      {"", "", "", "Carcass/CarcassBody", false, Shape::FishBody, Meat},  // a dead animal
      {"", "", "", "Carcass/Piece2", false, Shape::Sphere, Meat},
      {"", "", "", "KrakenGate/GateStone", false, Shape::Box, Greyish},
  };
  for (const Case& c : cases) {
    const ObjectLook look = ObjectLook::FromNames(c.mesh, c.material, c.texture, c.object, c.animated);
    EXPECT_EQ(look.shape, c.shape) << c.object;
    EXPECT_TRUE(c.colour(look.color))
        << c.object << " " << look.color.x << "," << look.color.y << "," << look.color.z;
  }
  // Kinds of one colour index differ in shade, stages in lightness, bodies in build.
  const ObjectLook mako = ObjectLook::FromNames("mako_grown", "mako", "mako_grey", "MakoModel", true);
  // Both sharks have a grey texture, so the difference in colour has to come from the kind's name.
  const ObjectLook tiger = ObjectLook::FromNames("tiger_grown", "tiger", "tiger_grey", "TigerModel", true);
  const ObjectLook pup = ObjectLook::FromNames("mako_youngest", "mako", "mako_grey", "MakoModel", true);
  EXPECT_NE(mako.color, tiger.color);
  // The sum of the channels serves as a measure of lightness: the youngest stage must be lighter
  // than the grown one.
  EXPECT_GT(pup.color.x + pup.color.y + pup.color.z, mako.color.x + mako.color.y + mako.color.z);
  const ObjectLook eel = ObjectLook::FromNames("MorayEelMale", "MorayEelGrey", "", "Body", true);
  // An eel is long and thin, so its z proportion must be more than twice its x.
  EXPECT_GT(eel.proportions.z, eel.proportions.x * 2.0f);
  // The same names must give the same colour again, so shades cannot come from a random source or
  // from call order.
  EXPECT_EQ(ObjectLook::FromNames("mako_grown", "mako", "mako_grey", "MakoModel", true).color, mako.color);
}

TEST(ObjectLook, TheMaterialColourTintsATextureAndIsTheColourOfAPlainMaterial) {
  platform::Scene scene{2};
  platform::GameObject& shark = scene.CreateObject("MakoModel");
  auto& skin = shark.AddComponent<platform::SkinnedMeshRenderer>();
  skin.mesh = "mako_grown";
  skin.sharedMaterial = std::make_shared<platform::Material>("mako");
  skin.sharedMaterial->SetMainTexture("mako_grey");
  const glm::vec3 untinted = ObjectLook::Of(skin).color;
  // The material is changed in place after the first look was taken, so Of has to read the colour
  // at the time of the call.
  skin.sharedMaterial->SetMainColor({1.0f, 0.5f, 0.5f, 1.0f});
  const glm::vec3 tinted = ObjectLook::Of(skin).color;
  EXPECT_NEAR(tinted.x, untinted.x, 1e-5);
  // The tint multiplies channel by channel: red times 1.0 stays as it was, and green times 0.5 is
  // halved.
  EXPECT_NEAR(tinted.y, untinted.y * 0.5f, 1e-5);

  platform::GameObject& ball = scene.CreateObject("Ball");
  auto& plain = ball.AddComponent<platform::Renderer>();
  plain.mesh = "Sphere";
  // This material has no texture, so there is nothing to tint and its main colour must come
  // through unchanged.
  plain.sharedMaterial = std::make_shared<platform::Material>();
  plain.sharedMaterial->SetMainColor({0.9f, 0.1f, 0.1f, 1.0f});
  EXPECT_EQ(ObjectLook::Of(plain).color, glm::vec3(0.9f, 0.1f, 0.1f));
  EXPECT_EQ(ObjectLook::Of(plain).shape, Shape::Sphere);

  // A renderer under an animated object is an animal's body, whatever its mesh is called.
  platform::GameObject& animal = scene.CreateObject("WildThing");
  animal.AddComponent<platform::Animation>();
  platform::GameObject& body = scene.CreateObject("Body");
  // The Animation sits on the parent and not on the body, so the look has to search upwards from
  // the renderer to find it.
  body.transform.SetParent(&animal.transform);
  auto& r = body.AddComponent<platform::Renderer>();
  r.mesh = "unknown";
  EXPECT_EQ(ObjectLook::Of(r).shape, Shape::FishBody);
}

}  // namespace
}  // namespace tw::window
