/*
 * Sends raw touch, key and pointer events to Input and checks what game code sees in each frame.
 * Events wait until the next frame runs, which turns them into a snapshot that the queries read
 * until the frame after. Tests therefore send events, run a frame and only then ask. Running the
 * scene is what updates Input, because it is registered as one of the scene's systems.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

class InputTest : public ::testing::Test {
 protected:
  Scene scene;
  Input& input = scene.AddSystem<Input>(scene.time);

  TouchPhase PhaseOf(int finger) {
    // A missing finger is recorded as a failure and answered with Canceled, so the test goes on
    // without following a null pointer. An ASSERT macro cannot be used in a function that returns
    // a value.
    const Touch* t = input.FindTouch(finger);
    EXPECT_NE(t, nullptr) << "finger " << finger;
    return t ? t->phase : TouchPhase::Canceled;
  }
};

TEST_F(InputTest, TouchRunsThroughItsPhasesAndThenDisappears) {
  input.TouchDown(3, {10, 10});
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Began);
  // GetTouch takes a position in the list, FindTouch a finger id: finger 3 is the only touch, so
  // it sits at index 0.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));

  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

  input.TouchMove(3, {14, 7});
  // The delta runs from the last frame's (10, 10) to (15, 5), not from the move just before, which
  // would give (1, -2).
  input.TouchMove(3, {15, 5});
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(5, -5));  // the whole frame's movement

  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(0, 0));

  // Lifting at a new place still counts as movement: 16 - 15 gives a delta of 1 in the Ended
  // frame.
  input.TouchUp(3, {16, 5});
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(1, 0));

  scene.RunFrames(1);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsSeenBeganThenEnded) {
  input.TouchDown(1, {5, 5});
  // One finger cannot begin and end in the same frame, so the lift is held back a frame and the
  // second press one more. Three events in one gap thus take three frames to show.
  input.TouchUp(1, {5, 5});
  input.TouchDown(1, {50, 50});  // the same finger again, still in the same gap
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
  EXPECT_EQ(input.FindTouch(1)->position, glm::vec2(50, 50));
}

TEST_F(InputTest, SnapshotHoldsStillWhileEventsArriveDuringTheFrame) {
  input.TouchDown(0, {1, 1});
  scene.RunFrames(1);
  input.TouchMove(0, {9, 9});
  input.KeyDown(KeyCode::Space);
  EXPECT_EQ(input.FindTouch(0)->position, glm::vec2(1, 1));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  scene.RunFrames(1);
  EXPECT_EQ(input.FindTouch(0)->position, glm::vec2(9, 9));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, CancelledTouchesEndAsCanceled) {
  input.TouchDown(2, {0, 0});
  input.TouchDown(4, {100, 0});
  scene.RunFrames(1);
  input.TouchCancel(2);
  scene.RunFrames(1);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(4), TouchPhase::Stationary);
  scene.RunFrames(1);
  // The cancelled touch was visible for one frame and is now gone, so finger 4 has moved up to
  // index 0.
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 4);
}

TEST_F(InputTest, QuickTapsNearbyCountUp) {
  struct Step {
    float gap;  // real seconds since the previous press
    glm::vec2 at;
    int taps;
  };
  // The third tap is the second's neighbour in time and place and counts to 3. The fourth comes
  // too late after 0.7 s, the fifth lands 190 units away; either one alone starts again at 1.
  const Step steps[] = {
      {0.0f, {0, 0}, 1}, {0.3f, {10, 0}, 2}, {0.3f, {10, 10}, 3}, {0.7f, {10, 10}, 1}, {0.2f, {200, 10}, 1}};
  for (const Step& s : steps) {
    scene.RunSeconds(s.gap);
    input.TouchDown(0, s.at);
    scene.RunFrames(1);
    EXPECT_EQ(input.FindTouch(0)->tapCount, s.taps) << "gap " << s.gap;
    input.TouchUp(0, s.at);
    // The first frame shows the touch as Ended and the second drops it, so the next press starts a
    // new touch. Both frames add a little to the next gap.
    scene.RunFrames(2);
  }
}

TEST_F(InputTest, KeysReportDownHeldAndUpPerFrame) {
  input.KeyDown(KeyCode::Escape);
  scene.RunFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::A));

  scene.RunFrames(1);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));

  input.KeyUp(KeyCode::Escape);
  scene.RunFrames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));

  // Pressed and released between two frames: both edges, not held.
  input.KeyDown(KeyCode::Return);
  // Unlike a touch, a key may report both edges in the same frame, and nothing is held back.
  input.KeyUp(KeyCode::Return);
  scene.RunFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(input.GetKey(KeyCode::Return));
}

TEST_F(InputTest, PointerButtonsAndWheelLastOneFrame) {
  input.PointerMove({320, 240});
  input.PointerButtonDown(0);
  input.Wheel({0, 1});
  // Wheel steps within a frame add up, 1 + 2 = 3, and the sum is back to zero in the next frame.
  input.Wheel({0, 2});
  scene.RunFrames(1);
  EXPECT_EQ(input.MousePosition(), glm::vec2(320, 240));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(1));
  EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 3));
  scene.RunFrames(1);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  // Only the edge lasts one frame; the button stays held because no release has been sent.
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 0));
  EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputTest, HudQuestionGoesToThePluggedPredicate) {
  input.TouchDown(0, {10, 10});
  input.TouchDown(1, {500, 500});
  scene.RunFrames(1);
  EXPECT_FALSE(input.IsTouchOverHud(0));  // no HUD: nothing is over it
  // The predicate is given the touch's position: (10, 10) is inside its 100 by 100 corner, (500,
  // 500) is not.
  input.SetHudPredicate([](glm::vec2 p) { return p.x < 100 && p.y < 100; });
  EXPECT_TRUE(input.IsTouchOverHud(0));
  EXPECT_FALSE(input.IsTouchOverHud(1));
  // Finger 9 is not down, so there is no position to ask about and the answer is false.
  EXPECT_FALSE(input.IsTouchOverHud(9));
}

TEST(KeyCode, NamesRoundTrip) {
  // Runs over the enum values below Count, so two keys sharing one name fail here, since a name
  // can lead back to only one of them.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    auto k = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k);
  }
  EXPECT_EQ(KeyFromName("Escape"), KeyCode::Escape);
  EXPECT_EQ(KeyFromName("Nope"), KeyCode::None);
}

}  // namespace
}  // namespace tw::platform
