/*
 * Checks tweens that move, scale, rotate, shake or feed values to callbacks, together with the
 * easing and path functions beneath them. Each fixture test starts tweens on a scene object,
 * advances in steps of 0.1 s through Run and compares the object's transform or what the callbacks
 * recorded. The start call returns an id by which a tween can be queried or cancelled. Options
 * left at their defaults give linear motion in scaled time, which is why many expected values are
 * plain fractions of the way.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

void ExpectVec(const glm::vec3& v, const glm::vec3& want, float tol = 1e-3f) {
  EXPECT_NEAR(v.x, want.x, tol);
  EXPECT_NEAR(v.y, want.y, tol);
  EXPECT_NEAR(v.z, want.z, tol);
}

class Arrival : public Component {
 public:
  int arrived = 0;
  void Arrived() { ++arrived; }
  const MethodTable& Methods() const override {
    static MethodTable table;
    // The comma expression fills the table and yields true, so the static initialiser does the
    // registration once, on the first call.
    static const bool filled = (table.Add<Arrival>("Arrived", &Arrival::Arrived), true);
    (void)filled;
    return table;
  }
};

class TweenSystemTest : public ::testing::Test {
 protected:
  Scene scene{3};
  // Needs the scene above it to be constructed first, as does box, so the order of these members
  // matters.
  TweenSystem& tweens = TweenSystem::Of(scene);
  GameObject& box = scene.CreateObject("Box");
  // Exactly n frames of 0.1 s: tween times land on whole frames.
  void Run(int frames) { scene.RunFrames(frames, 0.1f); }
};

TEST_F(TweenSystemTest, MoveToEasesToTheTargetAndCompletesOnce) {
  int done = 0;
  TweenOptions o;
  o.ease = Ease::InQuad;
  o.onComplete = [&] { ++done; };
  tweens.MoveTo(box, {10, 0, 0}, 1.0f, o);
  Run(5);
  // Halfway in time, in-quad gives 0.5 * 0.5 = 0.25 of the 10 units.
  ExpectVec(box.transform.Position(), {2.5f, 0, 0});
  Run(5);
  ExpectVec(box.transform.Position(), {10, 0, 0});
  // Ten frames past the end would show a second completion or a tween that is still held.
  Run(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenSystemTest, CompletionByOperationNameReachesTheComponent) {
  auto& a = box.AddComponent<Arrival>();
  TweenOptions o;
  // Binds the component and the registered name, so completion goes through the method table and
  // not through a lambda.
  o.onComplete = TweenCallback(a, "Arrived");
  tweens.ScaleTo(box, glm::vec3(2.0f), 0.5f, o);
  Run(10);
  EXPECT_EQ(a.arrived, 1);
  ExpectVec(box.transform.LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenSystemTest, ATweenOnADestroyedObjectIsDroppedWithoutCallbacks) {
  int calls = 0;
  TweenOptions o;
  o.onUpdate = [&] { ++calls; };
  o.onComplete = [&] { ++calls; };
  const TweenId id = tweens.MoveTo(box, {5, 0, 0}, 1.0f, o);
  Run(2);
  const int before = calls;
  scene.Destroy(box);
  Run(20);
  // Destroying the object ends its tween without one more update. A destroyed component, in the
  // value tween test further down, still gets the step of the frame it goes in.
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(tweens.IsRunning(id));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenSystemTest, ANewTweenOnTheSameChannelReplacesTheRunningOne) {
  int firstDone = 0;
  TweenOptions first;
  first.onComplete = [&] { ++firstDone; };
  const TweenId a = tweens.MoveTo(box, {10, 0, 0}, 1.0f, first);
  tweens.ScaleTo(box, glm::vec3(3.0f), 1.0f);  // another channel keeps running
  Run(5);
  // Starts from where the first move had got to, (5, 0, 0). The replaced tween counts as dropped,
  // not finished, so its onComplete must stay silent.
  const TweenId b = tweens.MoveTo(box, {0, 4, 0}, 0.5f);
  Run(1);
  EXPECT_FALSE(tweens.IsRunning(a));
  Run(10);
  ExpectVec(box.transform.Position(), {0, 4, 0});
  ExpectVec(box.transform.LocalScale(), glm::vec3(3.0f));
  EXPECT_EQ(firstDone, 0);
  EXPECT_FALSE(tweens.IsRunning(b));
}

TEST_F(TweenSystemTest, DelayedTweenReadsItsStartWhenItBegins) {
  TweenOptions o;
  o.delay = 0.5f;
  tweens.MoveBy(box, {0, 0, 2}, 1.0f, o);
  Run(3);
  ExpectVec(box.transform.Position(), {0, 0, 0});
  box.transform.SetPosition({1, 0, 0});  // moved during the delay
  Run(2);                                // 0.5 s: begins with nothing left over
  ExpectVec(box.transform.Position(), {1, 0, 0});
  Run(10);
  // The 2 units are added to the position read when the delay ended. Had the start been read at
  // the call, x would be back at 0.
  ExpectVec(box.transform.Position(), {1, 0, 2});
}

TEST_F(TweenSystemTest, ScaledTweensWaitWhilePausedAndUnscaledOnesRun) {
  GameObject& hud = scene.CreateObject("Hud");
  TweenOptions unscaled;
  unscaled.unscaledTime = true;
  tweens.MoveTo(box, {1, 0, 0}, 1.0f);
  tweens.MoveTo(hud, {1, 0, 0}, 1.0f, unscaled);
  scene.time.timeScale = 0.0f;
  Run(10);
  ExpectVec(box.transform.Position(), {0, 0, 0});
  ExpectVec(hud.transform.Position(), {1, 0, 0});
}

TEST_F(TweenSystemTest, ValueTweenHandsEveryStepToItsCallbackAndPingPongs) {
  std::vector<float> seen;
  TweenOptions o;
  o.loop = TweenLoop::PingPong;
  tweens.Value(
      box, 60.0f, 70.0f, 0.5f, [&](float v) { seen.push_back(v); }, o);
  Run(10);
  // One leg of 0.5 s is five steps of 2 units. The turning value 70 is handed over once, and the
  // way back ends at 60 on the tenth step.
  const std::vector<float> want = {62, 64, 66, 68, 70, 68, 66, 64, 62, 60};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-3f) << i;
  EXPECT_EQ(tweens.Count(), 1u);  // a ping-pong never completes
}

TEST_F(TweenSystemTest, ValueTweenOnAComponentStopsWhenTheComponentGoes) {
  struct Dial : Component {
    explicit Dial(std::vector<float>& into) : seen(into) {}
    // Refers to a vector of the test, so what was recorded can still be read after the component
    // is gone.
    std::vector<float>& seen;
  };
  std::vector<float> kept;
  std::vector<float> lost;
  // The callback receives the component as its base type; the cast holds because both tweens below
  // are given a Dial.
  auto set = [](Component& c, float v) { static_cast<Dial&>(c).seen.push_back(v); };
  tweens.Value(box, 0.0f, 10.0f, 0.5f, box.AddComponent<Dial>(kept), set);
  auto& gone = box.AddComponent<Dial>(lost);
  tweens.Value(box, 0.0f, 10.0f, 0.5f, gone, set);
  Run(2);
  scene.Destroy(gone);  // at the end of the next frame; its object lives on, and so does the tween
  Run(5);
  EXPECT_EQ(kept, (std::vector<float>{2, 4, 6, 8, 10}));
  // Two steps before the destroy and one in the frame at whose end the component goes; 8 and 10
  // never arrive.
  EXPECT_EQ(lost, (std::vector<float>{2, 4, 6}));
  EXPECT_EQ(tweens.Count(), 0u);
}

// Finished tweens are kept for reuse: they must let go of what their callbacks held at once.
TEST_F(TweenSystemTest, AFinishedTweenReleasesItsCallbacks) {
  auto held = std::make_shared<int>(0);
  tweens.Value(box, 0.0f, 1.0f, 0.5f, [held](float v) { *held = static_cast<int>(v * 10.0f); });
  TweenOptions options;
  options.onComplete = [held] { *held += 100; };
  tweens.MoveTo(box, glm::vec3(1, 0, 0), 0.5f, std::move(options));
  // One owner is this variable and one is each callback. Moving the options in matters, since a
  // copy left behind in them would be a fourth.
  EXPECT_EQ(held.use_count(), 3);
  Run(6);
  // Both tweens end in frame 5. The value tween, started first, writes 10 and then the move's
  // completion adds 100; the other way round the result would be 10.
  EXPECT_EQ(*held, 110);
  EXPECT_EQ(held.use_count(), 1);
  // A reused tween starts clean.
  int calls = 0;
  tweens.Value(box, 0.0f, 1.0f, 0.2f, [&calls](float) { ++calls; });
  Run(3);
  // 0.2 s are two steps, and the third frame adds none. The unchanged 110 below shows that the
  // callbacks of the earlier tweens did not come back with a reused one.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(*held, 110);
}

TEST_F(TweenSystemTest, CancellingKeepsOrDropsTweensByObjectAndKind) {
  GameObject& other = scene.CreateObject("Other");
  float value = 0.0f;
  tweens.Value(box, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
  tweens.MoveTo(box, {1, 0, 0}, 1.0f);
  tweens.MoveTo(other, {1, 0, 0}, 1.0f);
  tweens.CancelValues(box);
  // Only the value tween was dropped; the move on the same box is of another kind and still runs.
  EXPECT_TRUE(tweens.IsTweening(box));
  tweens.CancelAll(box);
  EXPECT_FALSE(tweens.IsTweening(box));
  Run(10);
  EXPECT_EQ(value, 0.0f);
  ExpectVec(box.transform.Position(), {0, 0, 0});
  ExpectVec(other.transform.Position(), {1, 0, 0});
}

TEST_F(TweenSystemTest, ATweenPausesWhileItsObjectIsInactive) {
  tweens.MoveTo(box, {1, 0, 0}, 1.0f);
  Run(5);
  box.SetActive(false);
  Run(10);
  // The ten inactive frames would have been enough to finish the move. It stays at half and later
  // needs just the five frames it had left.
  ExpectVec(box.transform.Position(), {0.5f, 0, 0});
  box.SetActive(true);
  Run(5);
  ExpectVec(box.transform.Position(), {1, 0, 0});
}

TEST_F(TweenSystemTest, BezierPathPointsAreStartEndHandleStartHandleEnd) {
  // The handles are stored crosswise: index 1 belongs to the end and index 2 to the start.
  const std::vector<glm::vec3> pts = {{0, 0, 0}, {0, 0, 9}, {3, 0, 0}, {3, 0, 3}};
  ExpectVec(TweenSystem::PathPoint(pts, PathKind::Bezier, 0.0f), pts[0]);
  ExpectVec(TweenSystem::PathPoint(pts, PathKind::Bezier, 1.0f), pts[3]);
  // At the middle: (start + 3 start handle + 3 end handle + end) / 8.
  const glm::vec3 mid = (pts[0] + 3.0f * pts[2] + 3.0f * pts[1] + pts[3]) / 8.0f;
  // x is (0 + 9 + 0 + 3) / 8 = 1.5 and z is (0 + 0 + 27 + 3) / 8 = 3.75.
  ExpectVec(TweenSystem::PathPoint(pts, PathKind::Bezier, 0.5f), mid);
  tweens.MovePath(box, pts, PathKind::Bezier, 1.0f);
  Run(5);
  ExpectVec(box.transform.Position(), mid);
  Run(5);
  ExpectVec(box.transform.Position(), pts[3]);
}

TEST_F(TweenSystemTest, CatmullRomPathPassesThroughEveryPoint) {
  const std::vector<glm::vec3> pts = {{0, 0, 0}, {1, 2, 0}, {4, 2, 1}, {5, 0, 0}, {9, 1, 1}};
  for (size_t i = 0; i < pts.size(); ++i) {
    // The points share the time evenly whatever their distance: five points lie at 0, 0.25, 0.5,
    // 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    ExpectVec(TweenSystem::PathPoint(pts, PathKind::CatmullRom, t), pts[i]);
  }
  EXPECT_EQ(tweens.MovePath(box, {{1, 1, 1}}, PathKind::CatmullRom, 1.0f), 0u);  // too short: nothing starts
}

TEST_F(TweenSystemTest, RotateByTurnsThroughTheWholeAmount) {
  tweens.RotateBy(box, {0, 270, 0}, 1.0f);
  Run(5);
  // Turning the short way to the same final pose would be 90 degrees backwards, and would show 315
  // here instead of 135.
  EXPECT_NEAR(box.transform.EulerAngles().y, 135.0f, 0.05f);
  Run(5);
  EXPECT_NEAR(box.transform.EulerAngles().y, 270.0f, 0.05f);
}

TEST_F(TweenSystemTest, ShakesAndPunchesSettleWhereTheyStarted) {
  box.transform.SetLocalPosition({1, 2, 3});
  tweens.ShakePosition(box, {0.5f, 0.5f, 0}, 1.0f);
  tweens.PunchScale(box, glm::vec3(0.5f), 1.0f);
  Run(3);
  const glm::vec3 mid = box.transform.LocalPosition();
  EXPECT_LE(std::abs(mid.x - 1.0f), 0.5f);
  EXPECT_LE(std::abs(mid.y - 2.0f), 0.5f);
  // The shake has no amount in z, so that axis must not move at all, while x and y stay within
  // their 0.5.
  EXPECT_FLOAT_EQ(mid.z, 3.0f);
  EXPECT_NE(mid, glm::vec3(1, 2, 3));
  // Eleven frames in all, one past the duration, so both effects have ended and must have put back
  // the starting values.
  Run(8);
  ExpectVec(box.transform.LocalPosition(), {1, 2, 3}, 1e-6f);
  ExpectVec(box.transform.LocalScale(), glm::vec3(1.0f), 1e-5f);
}

TEST_F(TweenSystemTest, CallbacksMayStartAndCancelTweens) {
  TweenOptions o;
  // The second move is started without options, so it has no completion of its own and the chain
  // ends there.
  o.onComplete = [&] { tweens.MoveTo(box, {0, 0, 0}, 0.5f); };
  TweenOptions selfCancel;
  TweenId id = 0;
  // The id is captured by reference because it is known only once MoveTo has returned; no update
  // runs before the first frame, so it is set by then.
  selfCancel.onUpdate = [&] { tweens.Cancel(id); };
  tweens.MoveTo(box, {2, 0, 0}, 0.5f, o);
  GameObject& other = scene.CreateObject("Other");
  id = tweens.MoveTo(other, {5, 0, 0}, 1.0f, selfCancel);
  Run(5);
  // The follow-up move was started during this frame but has not moved the box yet. It needs five
  // of the six frames that follow.
  ExpectVec(box.transform.Position(), {2, 0, 0});
  Run(6);
  ExpectVec(box.transform.Position(), {0, 0, 0});
  ExpectVec(other.transform.Position(), {0.5f, 0, 0});  // one step, then it cancelled itself
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Spring has to stay the last enumerator: a curve added after it would not be visited by this
  // loop.
  for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
  }
  const std::pair<Ease, float> mids[] = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},
                                         {Ease::OutQuad, 0.75f},  {Ease::InCubic, 0.125f},
                                         {Ease::InOutSine, 0.5f}, {Ease::InOutQuad, 0.5f}};
  // Halfway, in-quad is 0.5 squared, out-quad is 1 minus that, and in-cubic is 0.5 to the third
  // power, 0.125.
  for (auto [ease, want] : mids) EXPECT_NEAR(EaseValue(ease, 0.5f), want, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::InSine, 0.5f), 1.0f - std::cos(3.14159265f / 4.0f), 1e-5f);
  // A punch is an offset from the starting value, so unlike an ease it has to be zero at both
  // ends.
  EXPECT_FLOAT_EQ(PunchCurve(0.0f), 0.0f);
  EXPECT_NEAR(PunchCurve(1.0f), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace tw::platform
