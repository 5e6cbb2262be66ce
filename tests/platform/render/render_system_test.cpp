/*
 * Checks fog amounts, the one render system kept for a scene, and the clamping of quality levels.
 * Fog and quality are plain objects tested alone, while the render system is fetched through a
 * scene and carries the fog settings with it.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

TEST(RenderSettings, LinearFogGrowsFromStartToEnd) {
  RenderSettings s;
  s.fogStartDistance = 20.0f;
  s.fogEndDistance = 60.0f;
  EXPECT_FLOAT_EQ(s.FogAmount(40.0f), 0.0f);  // fog off
  s.fog = true;
  EXPECT_FLOAT_EQ(s.FogAmount(10.0f), 0.0f);
  // (40 - 20) / (60 - 20) is 0.5; distances outside the range clamp to 0 and 1.
  EXPECT_FLOAT_EQ(s.FogAmount(40.0f), 0.5f);
  EXPECT_FLOAT_EQ(s.FogAmount(100.0f), 1.0f);
  s.fogStartDistance = -5.0f;  // the underwater set-up starts the fog behind the camera
  EXPECT_NEAR(s.FogAmount(0.0f), 5.0f / 65.0f, 1e-6f);
  // With no distance between start and end the ramp becomes a step at 60, which avoids dividing by
  // zero.
  s.fogStartDistance = s.fogEndDistance;
  EXPECT_FLOAT_EQ(s.FogAmount(59.0f), 0.0f);
  EXPECT_FLOAT_EQ(s.FogAmount(60.0f), 1.0f);
  s.fogMode = FogMode::Exponential;
  s.fogDensity = 0.1f;
  // Density times distance is 0.1 × 10 = 1, which gives the exponent of -1.
  EXPECT_NEAR(s.FogAmount(10.0f), 1.0f - std::exp(-1.0f), 1e-6f);
}

TEST(RenderSystem, IsOnePerSceneAndHoldsTheSettings) {
  Scene scene;
  RenderSystem& r = RenderSystem::Of(scene);
  r.settings.fogEndDistance = 110.0f;
  EXPECT_EQ(&RenderSystem::Of(scene), &r);
  EXPECT_FLOAT_EQ(scene.GetSystem<RenderSystem>()->settings.fogEndDistance, 110.0f);
  Scene other;
  EXPECT_FLOAT_EQ(RenderSystem::Of(other).settings.fogEndDistance, 300.0f);
}

TEST(QualitySettings, LevelsAreClampedToTheProjectsLevels) {
  QualitySettings q;
  EXPECT_EQ(q.Count(), 6);
  EXPECT_EQ(q.Level(), 3);
  // 6 - 2 is level 4.
  q.SetLevel(q.Count() - 2);
  EXPECT_EQ(q.LevelName(), "Very High");
  q.SetLevel(99);
  EXPECT_EQ(q.Level(), 5);
  q.SetLevel(-4);
  EXPECT_EQ(q.Level(), 0);
  EXPECT_TRUE(q.SetLevel("Medium"));
  EXPECT_FALSE(q.SetLevel("Cinematic"));
  EXPECT_EQ(q.Level(), 2);

  QualitySettings one({"Only"});
  one.SetLevel(one.Count() - 2);  // n - 2 with one level
  EXPECT_EQ(one.Level(), 0);
  QualitySettings none(std::vector<std::string>{});
  none.SetLevel(1);
  // With no levels there is no valid index, so the level is -1 and the name is empty.
  EXPECT_EQ(none.Level(), -1);
  EXPECT_EQ(none.LevelName(), "");
  none.SetNames({"Low", "High"});
  EXPECT_EQ(none.Level(), 1);
}

}  // namespace
}  // namespace tw::platform
