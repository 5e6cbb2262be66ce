/*
 * Steps particle systems through a scene in quarter-second frames and checks their particle counts
 * and play states. With the fixture's rate of 10 a second and lifetime of 1 second, counts can be
 * worked out by hand: they grow by 2.5 a frame and level off at 10. Play, Stop, Pause and Clear
 * change the state, and the frames or Simulate then move time on.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// A quarter is exact in binary, so four frames add up to exactly one second and counts at the
// edges stay predictable.
constexpr float kFrame = 0.25f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  Scene scene;
  GameObject& splash = scene.CreateObject("splash");
  // Members are built in the order declared, so the scene must come before the object and the
  // object before its particle system.
  ParticleSystem& ps = Make(splash);

  static ParticleSystem& Make(GameObject& o) {
    auto& p = o.AddComponent<ParticleSystem>();
    // Off so that a test decides when emission begins; the activation test adds its component
    // directly to keep the default.
    p.playOnAwake = false;
    p.emissionRate = 10.0f;
    p.startLifetime = 1.0f;
    return p;
  }
  void Frames(int n) { scene.RunFrames(n, kFrame); }
};

TEST_F(ParticleSystemTest, CountFollowsEmissionRateAndLifetime) {
  ps.Play();
  Frames(2);
  // Two frames are 0.5 s, and 0.5 × 10 gives 5.
  EXPECT_EQ(ps.ParticleCount(), 5);
  Frames(6);
  EXPECT_EQ(ps.ParticleCount(), 10);  // steady: rate × lifetime
  ps.emissionRate = 100.0f * 0.3f;    // a krill cloud being eaten sets its rate each step
  Frames(4);
  EXPECT_EQ(ps.ParticleCount(), 30);
  ps.maxParticles = 12;
  Frames(4);
  EXPECT_EQ(ps.ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndStopWithClearRemovesThem) {
  ps.Play();
  Frames(4);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsAlive());
  Frames(2);
  // Emission stopped after 1 s with 10 alive; half a second later the older half has outlived its
  // lifetime.
  EXPECT_EQ(ps.ParticleCount(), 5);
  Frames(2);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsStopped());

  ps.Play();
  Frames(4);
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndClearReachChildrenOnlyWhenAsked) {
  GameObject& child = scene.CreateObject("drops", &splash.transform);
  ParticleSystem& drops = Make(child);
  ps.Play(false);
  EXPECT_FALSE(drops.IsPlaying());
  ps.Play();
  EXPECT_TRUE(drops.IsPlaying());
  Frames(2);
  ps.Clear(false);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_EQ(drops.ParticleCount(), 5);
  ps.Restart();
  EXPECT_EQ(drops.ParticleCount(), 0);
  EXPECT_TRUE(drops.IsPlaying());
  EXPECT_FLOAT_EQ(drops.Time(), 0.0f);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationThenEnds) {
  ps.loop = false;
  ps.duration = 1.0f;
  ps.Play();
  Frames(4);
  EXPECT_EQ(ps.ParticleCount(), 10);
  EXPECT_FALSE(ps.IsEmitting());
  // Emission has ended with the duration, but the system counts as playing until its last
  // particles die.
  EXPECT_TRUE(ps.IsPlaying());
  Frames(4);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.Play();  // plays again from its start
  Frames(1);
  // 0.25 s × 10 is 2.5, and the part particle is not counted.
  EXPECT_EQ(ps.ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, PauseFreezesAndSimulateStepsByHand) {
  ps.Play();
  Frames(2);
  ps.Pause();
  Frames(8);
  EXPECT_EQ(ps.ParticleCount(), 5);
  EXPECT_TRUE(ps.IsPaused());
  ps.Play();
  splash.SetActive(false);  // not simulated while inactive
  Frames(4);
  EXPECT_EQ(ps.ParticleCount(), 5);
  // Stepping by hand works even though the object is inactive; a negative step changes nothing.
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.ParticleCount(), 10);
  ps.Simulate(-1.0f);
  EXPECT_EQ(ps.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, PlaysOnEveryActivationWhenPlayOnAwake) {
  GameObject& effect = scene.CreateObject("levelUp", nullptr, false);
  ParticleSystem& p = effect.AddComponent<ParticleSystem>();
  effect.SetActive(true);
  Frames(1);  // at its Start
  EXPECT_TRUE(p.IsPlaying());
  p.Stop();
  effect.SetActive(false);
  effect.SetActive(true);  // and on every later activation
  EXPECT_TRUE(p.IsPlaying());
  // The fixture's own system and this one; the count drops to one after the deferred destroy.
  EXPECT_EQ(RenderSystem::Of(scene).ParticleSystemCount(), 2u);
  scene.Destroy(effect);
  Frames(1);
  EXPECT_EQ(RenderSystem::Of(scene).ParticleSystemCount(), 1u);
}

}  // namespace
}  // namespace tw::platform
