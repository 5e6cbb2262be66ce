#include "app/window/pose_history.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

// Moves its object along x in each physics step, and optionally once more in the frame.
class Mover : public platform::Component {
 public:
  float perStep = 1.0f;
  float perFrame = 0.0f;
  float turnPerStep = 0.0f;  // degrees about y
  void FixedUpdate() override {
    transform.Translate(glm::vec3(perStep, 0.0f, 0.0f), platform::Space::World);
    if (turnPerStep != 0.0f) {
      transform.SetRotation(glm::angleAxis(glm::radians(turnPerStep), glm::vec3(0, 1, 0)) *
                            transform.Rotation());
    }
  }
  void Update() override {
    if (perFrame != 0.0f) transform.Translate(glm::vec3(perFrame, 0.0f, 0.0f), platform::Space::World);
  }
};

class PoseHistoryTest : public ::testing::Test {
 protected:
  platform::GameObject& Body(float perStep, float perFrame = 0.0f) {
    platform::GameObject& o = scene.CreateObject("body");
    o.AddComponent<platform::Renderer>();
    auto& m = o.AddComponent<Mover>();
    m.perStep = perStep;
    m.perFrame = perFrame;
    return o;
  }
  platform::Scene scene{3};
  PoseHistory& poses = PoseHistory::Of(scene);
};

TEST_F(PoseHistoryTest, BodiesMovedOnlyByStepsAreDrawnBetweenTheirLastTwoStepPoses) {
  platform::GameObject& o = Body(1.0f);
  platform::GameObject& turner = Body(0.0f);
  turner.GetComponent<Mover>()->turnPerStep = 10.0f;
  struct Case {
    float frame;
    int frames;
    float drawnX;
  };
  // Steps of 0.02 s; each moves 1 m. After 0.045 s two steps ran (x = 2) and a quarter of the
  // next has passed: drawn a quarter of the way from the first step's pose to the second's.
  const Case cases[] = {{0.015f, 3, 1.25f}, {0.01f, 1, 1.75f}, {0.005f, 1, 2.0f}};
  for (const Case& c : cases) {
    scene.RunFrames(c.frames, c.frame);
    EXPECT_NEAR(poses.DrawPose(o).position.x, c.drawnX, 1e-3) << "frame " << c.frame;
    const glm::quat turned = poses.DrawPose(turner).rotation;
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), c.drawnX * 10.0f, 1e-2) << "frame " << c.frame;
  }
  EXPECT_FLOAT_EQ(o.transform.Position().x, 3.0f);  // the game's state is untouched
  EXPECT_EQ(&PoseHistory::Of(scene), &poses);       // one per scene
}

TEST_F(PoseHistoryTest, WhatMovedAfterTheStepOrJumpedFarIsDrawnAsItStands) {
  platform::GameObject& framed = Body(1.0f, 0.5f);
  platform::GameObject& jumper = Body(PoseHistory::kMaxBlendDistance + 1.0f);
  platform::GameObject& still = scene.CreateObject("scenery");
  still.AddComponent<platform::Renderer>();
  scene.RunFrames(3, 0.015f);
  for (const platform::GameObject* o : {&framed, &jumper, &still}) {
    EXPECT_EQ(poses.DrawPose(*o).position, o->transform.Position()) << o->name;
  }
}

TEST_F(PoseHistoryTest, TheDrawMatrixKeepsScaleAndFollowsTheDrawnPose) {
  platform::GameObject& o = Body(1.0f);
  o.transform.SetLocalScale(glm::vec3(2.0f, 3.0f, 4.0f));
  o.transform.SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  scene.RunFrames(3, 0.015f);
  const Pose drawn = poses.DrawPose(o);
  const glm::mat4 m = poses.DrawMatrix(o);
  const glm::mat4 expected = glm::translate(glm::mat4(1.0f), drawn.position) *
                             glm::mat4_cast(drawn.rotation) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 3.0f, 4.0f));
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], expected[c][r], 1e-4) << c << "," << r;
  }
}

TEST_F(PoseHistoryTest, ObjectsGoneOrUnseenSinceTheLastStepAreForgotten) {
  platform::GameObject& a = Body(1.0f);
  platform::GameObject& b = Body(1.0f);
  scene.RunFrames(2, 0.02f);
  EXPECT_EQ(poses.TrackedCount(), 2u);
  scene.Destroy(a);
  b.SetActive(false);
  scene.RunFrames(2, 0.02f);
  EXPECT_EQ(poses.TrackedCount(), 0u);
  b.SetActive(true);
  scene.RunFrames(1, 0.025f);
  // Back after a while: nothing to blend from, drawn where it is.
  EXPECT_EQ(poses.DrawPose(b).position, b.transform.Position());
}

}  // namespace
}  // namespace tw::window
