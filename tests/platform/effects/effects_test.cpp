/*
 * Steps effect components through a scene at 0.1 s per frame and compares them with values worked
 * out by hand. Each test adds one component to the rig, sets its public fields, triggers it and
 * runs a counted number of frames. The expected numbers follow from that frame length, so changing
 * it in Run means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/math.h"
#include "platform/effects/camera_shake.h"
#include "platform/effects/lightning_strike.h"
#include "platform/effects/particle_field.h"
#include "platform/effects/smooth_follow.h"
#include "platform/effects/smooth_look_at.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

class EffectsTest : public ::testing::Test {
 protected:
  void Run(int frames) { scene.RunFrames(frames, 0.1f); }
  // Must be declared before rig and target, which are references to objects this scene creates.
  Scene scene{9};
  GameObject& rig = scene.CreateObject("Rig");
  GameObject& target = scene.CreateObject("Target");
};

TEST_F(EffectsTest, CameraShakeStaysWithinItsDecayingStrengthAndSettles) {
  auto& shake = rig.AddComponent<CameraShake>(4u);
  shake.Shake(1.0f, 1.0f);
  std::vector<glm::vec3> offsets;
  for (int i = 1; i <= 9; ++i) {
    Run(1);
    // A strength of 1 over 1 s falls in a straight line, so after frame 3 no axis may exceed 0.7.
    // The last term allows for float rounding.
    const float bound = 1.0f - 0.1f * static_cast<float>(i) + 1e-4f;
    const glm::vec3 o = shake.Offset();
    EXPECT_LE(std::fabs(o.x), bound);
    EXPECT_LE(std::fabs(o.y), bound);
    EXPECT_LE(std::fabs(o.z), bound);
    offsets.push_back(o);
  }
  EXPECT_NE(offsets[0], offsets[1]);
  // After nine frames 0.1 is left, more than the 0.05 asked for. Had the call been taken, its 5 s
  // would keep the shake alive past the next two frames.
  shake.Shake(0.05f, 5.0f);  // weaker than what is left: ignored
  Run(2);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(shake.Offset(), glm::vec3(0.0f));
}

TEST_F(EffectsTest, SmoothLookAtTurnsTowardItsTargetByDamping) {
  auto& look = rig.AddComponent<SmoothLookAt>();
  look.damping = 5.0f;  // half the way per 0.1 s frame
  target.transform.SetPosition({10, 0, 0});
  Run(1);  // no target yet
  EXPECT_NEAR(rig.transform.EulerAngles().y, 0.0f, 1e-3f);
  look.SetTarget(&target);
  Run(1);
  // A target on +x lies at a yaw of 90 degrees, and damping 5 times 0.1 s covers half of that.
  EXPECT_NEAR(rig.transform.EulerAngles().y, 45.0f, 0.01f);
  // Each frame halves what remains, so 30 frames shrink the last 45 degrees far below the
  // tolerance.
  Run(30);
  EXPECT_NEAR(rig.transform.EulerAngles().y, 90.0f, 0.01f);
  look.smooth = false;
  target.transform.SetPosition({0, 0, -10});
  // Without smoothing the whole turn is made in one frame.
  Run(1);
  EXPECT_NEAR(rig.transform.EulerAngles().y, 180.0f, 0.01f);
  look.SetEnabled(false);
  target.transform.SetPosition({0, 0, 10});
  // Facing the new target position would give a yaw of 0; staying at 180 shows that a disabled
  // component does not turn the rig.
  Run(1);
  EXPECT_NEAR(rig.transform.EulerAngles().y, 180.0f, 0.01f);
  look.SetEnabled(true);
  scene.Destroy(target);
  Run(2);  // a dead target is left alone
}

TEST_F(EffectsTest, SmoothFollowClosesTheGapByDamping) {
  auto& follow = rig.AddComponent<SmoothFollow>();
  follow.damping = 5.0f;
  follow.offset = {0, 2, 0};
  follow.SetTarget(&target);
  target.transform.SetPosition({8, 0, 0});
  Run(1);
  // The goal is target plus offset, (8, 2, 0), and half the way from the origin is (4, 1, 0).
  EXPECT_NEAR(rig.transform.Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(rig.transform.Position().y, 1.0f, 1e-4f);
  Run(40);
  EXPECT_NEAR(glm::distance(rig.transform.Position(), glm::vec3(8, 2, 0)), 0.0f, 1e-3f);
}

TEST_F(EffectsTest, ParticleFieldStartsAndStopsSlowly) {
  auto& snow = rig.AddComponent<ParticleField>();
  snow.emissionRate = 200.0f;
  snow.rampTime = 2.0f;
  snow.SlowStart();
  Run(10);
  // Ten frames are 1 s of the 2 s ramp: multiplier 0.5, and 200 times 0.5 gives 100.
  EXPECT_NEAR(snow.EmissionMultiplier(), 0.5f, 1e-4f);
  EXPECT_NEAR(snow.EmissionRate(), 100.0f, 0.01f);
  Run(15);
  EXPECT_FLOAT_EQ(snow.EmissionMultiplier(), 1.0f);
  snow.SlowStop();
  Run(5);
  EXPECT_TRUE(snow.IsStopping());
  // Half a second of the 2 s ramp takes off 0.25.
  EXPECT_NEAR(snow.EmissionMultiplier(), 0.75f, 1e-4f);
  snow.SlowStart();  // started again before it died out: ramps up from where it was
  Run(5);
  // From 0.75 the missing 0.25 takes 0.5 s. A ramp restarted from zero would only be at 0.25 by
  // now.
  EXPECT_FLOAT_EQ(snow.EmissionMultiplier(), 1.0f);
  snow.SlowStop();
  Run(25);
  EXPECT_FALSE(snow.IsPlaying());
  EXPECT_FLOAT_EQ(snow.EmissionRate(), 0.0f);
}

TEST_F(EffectsTest, LightningFlashesWhereItStrikesAndFades) {
  auto& lightning = rig.AddComponent<LightningStrike>(2u);
  lightning.peakIntensity = 2.0f;
  lightning.flashDuration = 0.4f;
  std::vector<glm::vec3> heard;
  lightning.onStrike = [&](const glm::vec3& p) { heard.push_back(p); };
  EXPECT_FALSE(lightning.IsFlashing());
  lightning.Strike({5, 30, 5});
  EXPECT_FLOAT_EQ(lightning.Intensity(), 2.0f);
  Run(2);
  // Half the flash is over, and the light falls with the square of what is left: 2 times 0.5
  // squared is 0.5, where a linear fade would give 1.
  EXPECT_NEAR(lightning.Intensity(), 0.5f, 1e-4f);
  Run(2);
  EXPECT_FLOAT_EQ(lightning.Intensity(), 0.0f);
  EXPECT_EQ(lightning.StrikePosition(), glm::vec3(5, 30, 5));
  ASSERT_EQ(heard.size(), 1u);
}

TEST_F(EffectsTest, AutomaticStrikesComeAtIntervalsWithinTheRadius) {
  auto& lightning = rig.AddComponent<LightningStrike>(8u);
  rig.transform.SetPosition({100, 40, 100});
  lightning.minInterval = 2.0f;
  lightning.maxInterval = 4.0f;
  lightning.strikeRadius = 30.0f;
  std::vector<double> times;
  lightning.onStrike = [&](const glm::vec3& p) {
    times.push_back(scene.time.frameTime);
    // x and z are bounded separately, so this accepts a square of half side 30 around the rig,
    // corners included.
    EXPECT_LE(std::fabs(p.x - 100.0f), 30.0f);
    EXPECT_LE(std::fabs(p.z - 100.0f), 30.0f);
    EXPECT_FLOAT_EQ(p.y, 40.0f);
  };
  lightning.SetAutoStrike(true);
  scene.RunSeconds(40.0f, 0.1f);
  // A strike can come up to a frame late, so the longest gap is about 4.1 s, and 40 s hold at
  // least nine of them.
  ASSERT_GE(times.size(), 9u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 2.0 - 0.11);
    EXPECT_LE(times[i] - times[i - 1], 4.0 + 0.11);
  }
  lightning.SetAutoStrike(false);
  const size_t count = times.size();
  // Five times the longest interval, so a strike still pending would have come by now.
  scene.RunSeconds(20.0f, 0.1f);
  EXPECT_EQ(times.size(), count);
}

}  // namespace
}  // namespace tw::platform
