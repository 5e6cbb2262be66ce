/*
 * Checks how the look of a frame, meaning its fog, sky, light and water colours, follows from the
 * scene and the height of the camera. Each test takes a look, changes the scene's render settings
 * or its sky, and takes another to compare with the first or with the values just set.
 */
#include "app/window/scene_look.h"

#include <gtest/gtest.h>

#include "app/window/camera_view.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"

namespace tw::window {
namespace {

class SceneLookTest : public ::testing::Test {
 protected:
  // The tests use heights of 5 and -5, which must lie on either side of the water surface.
  CameraView At(float y) {
    CameraView v = CameraView::Fixed(640, 360);
    v.position = {0, y, 0};
    return v;
  }
  platform::Scene scene{5};
};

TEST_F(SceneLookTest, UnderTheSurfaceTheWaterHazesTheViewUntilTheGameSetsAFog) {
  const SceneLook above = SceneLook::From(scene, At(5.0f));
  EXPECT_FALSE(above.underwater);
  EXPECT_EQ(above.fogKind, SceneLook::kNoFog);
  const SceneLook below = SceneLook::From(scene, At(-5.0f));
  EXPECT_TRUE(below.underwater);
  EXPECT_EQ(below.fogKind, SceneLook::kExponential);
  EXPECT_FLOAT_EQ(below.fogDensity, SceneLook::kWaterHaze);
  EXPECT_GT(below.fogColor.z, below.fogColor.x);  // blue-green

  // This has to be a reference: the changes must reach the scene's own settings, which the next
  // look is built from.
  platform::RenderSettings& s = platform::RenderSystem::Of(scene).settings;
  s.fog = true;
  s.fogMode = platform::FogMode::Linear;
  s.fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
  s.fogStartDistance = 5.0f;
  s.fogEndDistance = 50.0f;
  // The game's fog wins at both heights, so under water it replaces the haze instead of adding to
  // it.
  for (float y : {5.0f, -5.0f}) {
    const SceneLook look = SceneLook::From(scene, At(y));
    EXPECT_EQ(look.fogKind, SceneLook::kLinear);
    EXPECT_EQ(look.fogColor, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(look.fogStart, 5.0f);
    EXPECT_EQ(look.fogEnd, 50.0f);
  }
}

TEST_F(SceneLookTest, TheSkySystemGivesTheColoursAndTheTimeOfDay) {
  auto& sky = scene.CreateObject("Sky").AddComponent<platform::SkySystem>();
  sky.SetTimeOfDay(12.0f);
  const SceneLook noon = SceneLook::From(scene, At(5.0f));
  EXPECT_NEAR(noon.skyColor.x, sky.SkyColor().r, 1e-5f);
  EXPECT_NEAR(noon.skyColor.z, sky.SkyColor().b, 1e-5f);
  // A positive y at noon means the vector points up towards the sun, not down along its light.
  EXPECT_GT(noon.sunDirection.y, 0.9f);
  sky.SetTimeOfDay(0.0f);
  const SceneLook night = SceneLook::From(scene, At(5.0f));
  EXPECT_LT(night.lightColor.x, noon.lightColor.x);
  EXPECT_LT(night.skyColor.z, noon.skyColor.z);
  EXPECT_LT(night.waterColor.y, noon.waterColor.y);
}

}  // namespace
}  // namespace tw::window
