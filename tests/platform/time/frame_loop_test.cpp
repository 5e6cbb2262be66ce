#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// Records the stages the loop drives, with the step lengths it hands to physics.
class StageProbe : public FrameSystem {
 public:
  std::vector<std::string> stages;
  std::vector<float> steps;
  void BeginFrame() override { stages.push_back("input"); }
  void PhysicsStep(float dt) override {
    stages.push_back("physics");
    steps.push_back(dt);
  }
  void AdvanceTweens(float, float) override { stages.push_back("tweens"); }
  void AdvanceAnimation(float) override { stages.push_back("animation"); }
  void EndFrame() override { stages.push_back("render"); }
};

// Changes the physics step length from inside a step, as the pounce does.
class StepChanger : public Component {
 public:
  float next = 0.0f;
  void FixedUpdate() override {
    if (next > 0.0f) scene.time.fixedDeltaTime = std::exchange(next, 0.0f);
  }
};

class FrameLoop : public ::testing::Test {
 protected:
  Scene scene;
  StageProbe& probe = scene.AddSystem<StageProbe>();
};

TEST_F(FrameLoop, StagesRunInOrder) {
  scene.Frame(0.02f);
  EXPECT_EQ(probe.stages, (std::vector<std::string>{"input", "physics", "tweens", "animation", "render"}));
}

TEST_F(FrameLoop, StepsPerFrameFollowTheAccumulatedScaledTime) {
  struct Case {
    float timeScale;
    float frame;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0f, 0.02f, 10, 10},  // one step a frame
      {1.0f, 0.01f, 10, 5},   // every other frame
      {1.0f, 0.1f, 1, 5},     // several in one frame
      {1.0f, 0.333f, 1, 8},   // capped at eight; the backlog is dropped
      {1.0f, 5.0f, 1, 8},     // the frame is capped before scaling too
      {0.5f, 0.02f, 10, 5},   // slowed time
      {0.0f, 0.02f, 10, 0},   // paused
  };
  for (const Case& c : cases) {
    Scene s;
    s.time.timeScale = c.timeScale;
    s.RunFrames(c.frames, c.frame);
    EXPECT_EQ(s.time.fixedStepCount, c.expectedSteps) << "scale " << c.timeScale << " frame " << c.frame;
  }
}

TEST_F(FrameLoop, FrameTimeIsCappedThenScaled) {
  scene.time.timeScale = 0.5f;
  scene.Frame(10.0f);
  EXPECT_FLOAT_EQ(scene.time.unscaledDeltaTime, 0.333f);
  EXPECT_FLOAT_EQ(scene.time.deltaTime, 0.1665f);
  EXPECT_NEAR(scene.time.frameTime, 0.1665, 1e-6);
}

TEST_F(FrameLoop, StepLengthMayChangeBetweenSteps) {
  auto& changer = scene.CreateObject("c").AddComponent<StepChanger>();
  scene.RunFixedSteps(1);
  changer.next = 0.0002f;
  scene.time.timeScale = 0.01f;
  scene.RunFixedSteps(1);  // changes it inside this step: the next step uses it
  scene.RunFixedSteps(2);
  ASSERT_EQ(probe.steps.size(), 4u);
  EXPECT_FLOAT_EQ(probe.steps[0], 0.02f);
  EXPECT_FLOAT_EQ(probe.steps[1], 0.02f);
  EXPECT_FLOAT_EQ(probe.steps[2], 0.0002f);
  EXPECT_FLOAT_EQ(probe.steps[3], 0.0002f);
  // Slowed time at 60 frames a second: 1/60 * 0.01 of game time a frame, a step every 0.0002.
  Scene slow;
  slow.time.timeScale = 0.01f;
  slow.time.fixedDeltaTime = 0.0002f;
  slow.RunFrames(60, 1.0f / 60.0f);
  EXPECT_NEAR(static_cast<double>(slow.time.fixedStepCount), 50.0, 1.0);
}

TEST_F(FrameLoop, RunSecondsAdvancesGameTime) {
  scene.RunSeconds(2.0f);
  EXPECT_NEAR(scene.time.frameTime, 2.0, 1.0 / 60.0);
  EXPECT_NEAR(static_cast<double>(scene.time.fixedStepCount), 100.0, 1.0);
}

TEST_F(FrameLoop, StepFractionIsTheFrameTimeLeftBeforeTheNextStep) {
  struct Case {
    float timeScale;
    float frame;
    int frames;
    float expected;
  };
  const Case cases[] = {
      {1.0f, 0.015f, 1, 0.75f},  // no step yet
      {1.0f, 0.015f, 2, 0.5f},   // one step ran, half of the next has passed
      {1.0f, 0.02f, 3, 0.0f},    // frames on the steps
      {0.5f, 0.03f, 1, 0.75f},   // by scaled time
      {0.0f, 0.01f, 4, 0.0f},    // paused: stays put
      {1.0f, 0.333f, 1, 0.65f},  // of a dropped backlog only the part-step is left
  };
  for (const Case& c : cases) {
    Scene s;
    s.time.timeScale = c.timeScale;
    s.RunFrames(c.frames, c.frame);
    EXPECT_NEAR(s.time.fixedStepFraction, c.expected, 1e-3)
        << "scale " << c.timeScale << " frame " << c.frame;
  }
}

TEST_F(FrameLoop, StepFractionIsMeasuredAgainstTheNextStepLength) {
  auto& changer = scene.CreateObject("c").AddComponent<StepChanger>();
  changer.next = 0.04f;
  scene.Frame(0.03f);  // one 0.02 s step, which makes the next 0.04 s long
  EXPECT_NEAR(scene.time.fixedStepFraction, 0.25f, 1e-4);
  scene.RunFixedSteps(1);
  EXPECT_EQ(scene.time.fixedStepFraction, 0.0f);
}

}  // namespace
}  // namespace tw::platform
