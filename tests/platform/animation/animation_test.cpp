/*
 * Checks clip playback on a scene object: play, cross-fade, blend, queue, wrap modes, events, and
 * which animations the system advances. The fixture owns a scene with one object, and a test sets
 * up clips by name, runs a number of fixed-length frames and then compares times and weights.
 * Frames drive everything: the playhead moves by speed times frame length, weights move toward
 * their targets, and events passed on the way call methods by name on the object's components.
 * Those methods write to a log shared with the test, so both the number and the order of calls can
 * be checked.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

constexpr float kFrame = 0.25f;  // exactly representable: frames land on clip times exactly

// Answers the animation events "Step" and "Land" by logging them.
class Feet : public Component {
 public:
  // Keeps a reference, so several Feet can write to one log and the order of calls across
  // components and objects shows. The vector must outlive the calls.
  explicit Feet(std::vector<std::string>& log) : log_(log) {}
  std::function<void()> onStep;
  // Logs before it runs the callback, so the entry is there even when the callback stops the
  // animation or destroys this object.
  void Step() {
    log_.push_back(gameObject.name + ".Step");
    if (onStep) onStep();
  }
  void Land() { log_.push_back(gameObject.name + ".Land"); }
  const MethodTable& Methods() const override {
    // Ties the event names to member functions. The static local is built on the first call and
    // then shared by the instances of this class.
    static const MethodTable table(
        [](MethodTable& t) { t.Add("Step", &Feet::Step).Add("Land", &Feet::Land); });
    return table;
  }

 private:
  std::vector<std::string>& log_;
};

// Runs a callback every Update, before the animation stage.
class EveryFrame : public Component {
 public:
  std::function<void()> fn;
  // Since this runs ahead of the animation stage, a call made in fn takes effect in the same
  // frame's advance.
  void Update() override {
    if (fn) fn();
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  // Must stay the first member: body is created from it and anim from body, and members are
  // initialised in the order of declaration.
  Scene scene;
  GameObject& body = scene.CreateObject("body");
  Animation& anim = body.AddComponent<Animation>();
  std::vector<std::string> log;

  // Counts exact matches, so the line has to be the object's name, a dot and the method, such as
  // "body.Step".
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  void Frames(int n, float dt = kFrame) { scene.RunFrames(n, dt); }
};

// The fade moves the weight by 0.25 a frame, so two frames give 0.5 and four give 1, while idle
// goes down to 0 and is stopped and rewound. If a repeated call restarted the fade, the weight
// would not arrive at 1 on the fourth frame.
TEST_F(AnimationTest, CrossFadeAgainWhileTheClipFadesInChangesNothing) {
  anim.AddClip("idle", 1.0f, WrapMode::Loop);
  anim.AddClip("walk", 2.0f, WrapMode::Loop);
  anim.Play("idle");
  anim.CrossFade("walk", 1.0f);
  Frames(2);
  AnimationState& walk = *anim.State("walk");
  EXPECT_FLOAT_EQ(walk.Weight(), 0.5f);
  EXPECT_FLOAT_EQ(walk.Time(), 0.5f);
  // Game code calls it every frame: neither the fade nor the playhead restarts.
  auto& driver = body.AddComponent<EveryFrame>();
  driver.fn = [&] { anim.CrossFade("walk", 1.0f); };
  Frames(1);
  EXPECT_FLOAT_EQ(walk.Weight(), 0.75f);
  EXPECT_FLOAT_EQ(walk.Time(), 0.75f);
  Frames(1);
  EXPECT_FLOAT_EQ(walk.Weight(), 1.0f);
  EXPECT_FALSE(anim.IsPlaying("idle"));  // faded out and stopped
  EXPECT_FLOAT_EQ(anim.State("idle")->Time(), 0.0f);
  // Eight frames in total make 2 s, exactly walk's length, which is why the playhead reads 0 here.
  Frames(4);
  EXPECT_FLOAT_EQ(walk.Weight(), 1.0f);
  EXPECT_FLOAT_EQ(walk.Time(), 0.0f);  // looped once, never rewound by the calls
}

// The second fade starts from the weight idle has left, not from 0 or 1. It covers the remaining
// 0.5 in the full second, so half a second later idle is at 0.5 + 0.25 = 0.75, and walk keeps
// playing until its own weight reaches 0 two frames after that.
TEST_F(AnimationTest, CrossFadeBackToAFadingOutClipFadesItInAgain) {
  anim.AddClip("idle", 1.0f, WrapMode::Loop);
  anim.AddClip("walk", 1.0f, WrapMode::Loop);
  anim.Play("idle");
  anim.CrossFade("walk", 1.0f);
  Frames(2);
  anim.CrossFade("idle", 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(anim.State("idle")->Weight(), 0.75f);  // from 0.5 toward 1 over one second
  EXPECT_TRUE(anim.IsPlaying("walk"));
  Frames(2);
  EXPECT_FLOAT_EQ(anim.State("idle")->Weight(), 1.0f);
  EXPECT_FALSE(anim.IsPlaying("walk"));
}

// A queued fade starts once the time left in the current clip is down to the fade length. The
// attack has 0.75 s left after one frame, which is more than 0.5, and 0.5 s left after two.
TEST_F(AnimationTest, QueuedCrossFadeStartsSoThatItCompletesAsTheCurrentClipEnds) {
  anim.AddClip("attack", 1.0f, WrapMode::Once);
  anim.AddClip("swim", 2.0f, WrapMode::Loop);
  anim.CrossFade("attack", 0.25f);
  anim.CrossFadeQueued("swim", 0.5f);
  EXPECT_EQ(anim.QueuedCount(), 1);
  Frames(1);
  EXPECT_FALSE(anim.IsPlaying("swim"));
  Frames(1);  // 0.5 s left of the attack: the fade begins
  EXPECT_TRUE(anim.IsPlaying("swim"));
  EXPECT_EQ(anim.QueuedCount(), 0);
  EXPECT_FLOAT_EQ(anim.State("swim")->TargetWeight(), 1.0f);
  EXPECT_FLOAT_EQ(anim.State("attack")->TargetWeight(), 0.0f);
  // Two more frames bring the attack to its end at 1 s and swim's weight to 1 together. Swim reads
  // 0.5 s, so it did not advance in the frame that started it.
  Frames(2);
  EXPECT_FALSE(anim.IsPlaying("attack"));
  EXPECT_FLOAT_EQ(anim.State("swim")->Weight(), 1.0f);
  EXPECT_FLOAT_EQ(anim.State("swim")->Time(), 0.5f);
}

TEST_F(AnimationTest, QueuedPlayWaitsForALoopToWrapAndQueuedClipsTakeTurns) {
  anim.AddClip("sleep", 1.0f, WrapMode::Loop);
  anim.AddClip("wake", 0.5f, WrapMode::Once);
  anim.AddClip("idle", 1.0f, WrapMode::Loop);
  anim.Play("sleep");
  Frames(1);
  anim.PlayQueued("wake");
  anim.PlayQueued("idle");
  Frames(2);
  EXPECT_TRUE(anim.IsPlaying("sleep"));
  EXPECT_FALSE(anim.IsPlaying("wake"));
  Frames(1);  // the loop wraps at 1 s
  EXPECT_FALSE(anim.IsPlaying("sleep"));
  EXPECT_TRUE(anim.IsPlaying("wake"));
  EXPECT_FALSE(anim.IsPlaying("idle"));
  Frames(2);  // wake ends after its 0.5 s
  EXPECT_FALSE(anim.IsPlaying("wake"));
  EXPECT_TRUE(anim.IsPlaying("idle"));
  EXPECT_TRUE(anim.IsPlaying());  // no gap between them
}

// With nothing playing, PlayQueued starts the clip inside the call, with no frame in between. The
// later eight frames are 2 s, well past the 1 s at which "b" would have followed "a" had Stop left
// it in the queue.
TEST_F(AnimationTest, QueuedClipStartsAtOnceWhenItsLayerIsIdleAndStopClearsTheQueue) {
  anim.AddClip("a", 1.0f);
  anim.AddClip("b", 1.0f);
  anim.PlayQueued("a");
  EXPECT_TRUE(anim.IsPlaying("a"));
  anim.PlayQueued("b");
  anim.Stop();
  Frames(8);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_EQ(anim.QueuedCount(), 0);
}

// A clip can't fade into itself, so the queued play waits for the full end despite its fade of
// 0.25 s. Had it begun with 0.25 s left, after the first frame, the time would read 0.25 after the
// second instead of 0.
TEST_F(AnimationTest, QueuingTheClipThatPlaysPlaysItOnceMoreAfterItsEnd) {
  anim.AddClip("bite", 0.5f, WrapMode::Once);
  anim.Play("bite");
  anim.CrossFadeQueued("bite", 0.25f);
  Frames(2);  // the first play ends; the queued one begins from the start
  EXPECT_TRUE(anim.IsPlaying("bite"));
  EXPECT_FLOAT_EQ(anim.State("bite")->Time(), 0.0f);
  Frames(2);
  EXPECT_FALSE(anim.IsPlaying("bite"));
}

// One row of the event table. The clip is 1 s long, and frames times frame gives the seconds
// played before the calls are counted.
struct EventCase {
  const char* name;
  WrapMode wrap;
  float speed;
  float eventTime;
  float frame;
  int frames;
  int expected;
};

class AnimationEvents : public AnimationTest, public ::testing::WithParamInterface<EventCase> {};

// The speed is set before Play because a rewound clip with a negative speed starts from its end.
// Set afterwards, the backwards rows would begin at 0 instead.
TEST_P(AnimationEvents, FireOncePerPassOfTheirTime) {
  const EventCase& c = GetParam();
  body.AddComponent<Feet>(log);
  AnimationState& s = anim.AddClip("run", 1.0f, c.wrap);
  s.AddEvent(c.eventTime, "Step");
  s.speed = c.speed;
  anim.Play("run");
  Frames(c.frames, c.frame);
  EXPECT_EQ(Count("body.Step"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Animation, AnimationEvents,
    ::testing::Values(EventCase{"LoopSmallFrames", WrapMode::Loop, 1.0f, 0.5f, 1.0f / 60.0f, 195, 3},
                      EventCase{"LoopFramesLandingOnTheEvent", WrapMode::Loop, 1.0f, 0.5f, kFrame, 13, 3},
                      EventCase{"LoopBackwards", WrapMode::Loop, -1.0f, 0.5f, 1.0f / 60.0f, 195, 3},
                      EventCase{"SeveralWrapsInOneFrame", WrapMode::Loop, 8.0f, 0.5f, kFrame, 4, 8},
                      EventCase{"EventAtTheLoopStart", WrapMode::Loop, 1.0f, 0.0f, kFrame, 10, 3},
                      EventCase{"EventAtTheLoopEnd", WrapMode::Loop, 1.0f, 1.0f, kFrame, 10, 2},
                      EventCase{"OnceForward", WrapMode::Once, 1.0f, 0.5f, kFrame, 12, 1},
                      EventCase{"OnceAtItsEnd", WrapMode::Once, 1.0f, 1.0f, kFrame, 12, 1},
                      EventCase{"OnceBackwards", WrapMode::Once, -1.0f, 0.25f, kFrame, 12, 1},
                      EventCase{"PingPongBothWays", WrapMode::PingPong, 1.0f, 0.5f, 1.0f / 60.0f, 135, 2},
                      EventCase{"PingPongTurnFiresOnce", WrapMode::PingPong, 1.0f, 1.0f, kFrame, 9, 1},
                      EventCase{"ClampForeverHoldsWithoutRefiring", WrapMode::ClampForever, 1.0f, 1.0f,
                                kFrame, 20, 1}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

// The events are added out of order, Land at 0.5 before Step at 0.25, yet are delivered by clip
// time. Two Feet on body give two lines per event, and the one on the other object gives none. An
// event name that no component answers is passed over.
TEST_F(AnimationTest, EventsReachEveryComponentOfTheObjectAndNoOther) {
  body.AddComponent<Feet>(log);
  body.AddComponent<Feet>(log).SetEnabled(false);  // disabled components hear events too
  GameObject& other = scene.CreateObject("other");
  other.AddComponent<Feet>(log);
  AnimationState& s = anim.AddClip("run", 1.0f, WrapMode::Once);
  s.AddEvent(0.5f, "Land");
  s.AddEvent(0.25f, "Step");
  s.AddEvent(0.7f, "NobodyListens");
  anim.Play("run");
  Frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"body.Step", "body.Step", "body.Land", "body.Land"}));
}

// Both events lie within the first 0.25 s frame, so the second is delivered after the first has
// already stopped the clip and destroyed the object. The handler therefore runs twice, and its
// Stop and Destroy have to bear being repeated.
TEST_F(AnimationTest, AnEventHandlerMayStopTheAnimationOrDestroyTheObject) {
  Feet& feet = body.AddComponent<Feet>(log);
  AnimationState& s = anim.AddClip("run", 1.0f, WrapMode::Loop);
  s.AddEvent(0.1f, "Step");
  s.AddEvent(0.2f, "Step");
  feet.onStep = [&] {
    anim.Stop();
    scene.Destroy(body);
  };
  anim.Play("run");
  Frames(1);
  EXPECT_EQ(Count("body.Step"), 2);  // both were passed in that frame
  // Destruction has taken effect by the end of the frame. From here the test leaves body and anim
  // alone and asks the scene by name.
  EXPECT_EQ(scene.Find("body"), nullptr);
  Frames(2);
}

// At speed -0.5 a frame moves the playhead by -0.125, so one frame gives 0.875 and eight bring it
// to 0, where a Once clip stops.
TEST_F(AnimationTest, NegativeSpeedPlaysBackwards) {
  AnimationState& once = anim.AddClip("back", 1.0f, WrapMode::Once);
  once.speed = -0.5f;
  anim.Play("back");
  EXPECT_FLOAT_EQ(once.Time(), 1.0f);  // a rewound clip played backwards starts from its end
  Frames(1);
  EXPECT_FLOAT_EQ(once.Time(), 0.875f);
  EXPECT_FLOAT_EQ(once.NormalizedTime(), 0.875f);
  Frames(7);
  EXPECT_FALSE(anim.IsPlaying("back"));  // reached its start after 2 s

  AnimationState& loop = anim.AddClip("walkBack", 1.0f, WrapMode::Loop);
  loop.speed = -1.0f;
  // A time set beforehand is kept by Play, so this loop starts at 0.5 and not at its end. Three
  // frames take it to -0.25, which wraps to 0.75.
  loop.SetTime(0.5f);
  anim.Play("walkBack");
  Frames(3);
  EXPECT_FLOAT_EQ(loop.Time(), 0.75f);  // wrapped below 0 to the end of the pass
}

// One row of the wrap table: time is the playhead as the state reports it, clipTime the position
// inside the clip. They differ for PingPong, whose playhead runs on while the position turns back.
struct WrapCase {
  const char* name;
  WrapMode wrap;
  bool playing;
  float time;
  float clipTime;
};

class AnimationWrapModes : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapModes, DecideWhatHappensPastTheEnd) {
  const WrapCase& c = GetParam();
  AnimationState& s = anim.AddClip("clip", 1.0f, c.wrap);
  anim.Play("clip");
  Frames(5);  // 1.25 s
  EXPECT_EQ(anim.IsPlaying("clip"), c.playing);
  EXPECT_FLOAT_EQ(s.Time(), c.time);
  EXPECT_FLOAT_EQ(s.ClipTime(), c.clipTime);
}

// After 1.25 s of a 1 s clip, Loop has wrapped to 0.25. PingPong reports 1.25 and is 0.25 s into
// its way back, at 1 - 0.25 = 0.75. ClampForever is held at 1 and still counts as playing, whereas
// Once has stopped and rewound to 0.
INSTANTIATE_TEST_SUITE_P(Animation, AnimationWrapModes,
                         ::testing::Values(WrapCase{"Once", WrapMode::Once, false, 0.0f, 0.0f},
                                           WrapCase{"DefaultIsOnce", WrapMode::Default, false, 0.0f, 0.0f},
                                           WrapCase{"Loop", WrapMode::Loop, true, 0.25f, 0.25f},
                                           WrapCase{"PingPong", WrapMode::PingPong, true, 1.25f, 0.75f},
                                           WrapCase{"ClampForever", WrapMode::ClampForever, true, 1.0f,
                                                    1.0f}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// The clip is added without a wrap mode, so the component's one applies. Six frames are 1.5 s,
// past the end at which it would otherwise have stopped.
TEST_F(AnimationTest, TheAnimationsWrapModeServesClipsWithoutTheirOwn) {
  anim.wrapMode = WrapMode::Loop;
  anim.AddClip("clip", 1.0f);
  anim.Play("clip");
  Frames(6);
  EXPECT_TRUE(anim.IsPlaying("clip"));
}

// Unlike CrossFade, Blend leaves idle's weight at 1. The weight covers the distance to its target
// within the given time: 0 to 1 in four frames, then 1 to 3 in two, then 3 to 1.5 to 0.
TEST_F(AnimationTest, BlendMovesOneWeightOverTheFadeAndLeavesTheOthers) {
  anim.AddClip("idle", 1.0f, WrapMode::Loop);
  anim.AddClip("skill", 2.0f, WrapMode::Loop);
  anim.Play("idle");
  anim.Blend("skill", 1.0f, 1.0f);
  AnimationState& skill = *anim.State("skill");
  std::vector<float> weights;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    weights.push_back(skill.Weight());
  }
  // Exact comparison works here because multiples of 0.25 have no rounding error as floats.
  EXPECT_EQ(weights, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(anim.State("idle")->Weight(), 1.0f);
  anim.Blend("skill", 3.0f, 0.5f);  // targets above 1 are kept
  Frames(2);
  EXPECT_FLOAT_EQ(skill.Weight(), 3.0f);
  anim.Blend("skill", 0.0f, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(skill.Weight(), 1.5f);
  Frames(1);
  EXPECT_FALSE(anim.IsPlaying("skill"));  // blended out: stopped
  EXPECT_TRUE(anim.IsPlaying("idle"));
}

// Play on a clip that already plays doesn't rewind it, so swim stays at 0.5 s. A quarter of the 2
// s pounce is also 0.5 s. By default Play stops the clips of its own layer, which spares breathe
// on layer 1 until StopAll is passed.
TEST_F(AnimationTest, PlayStopsTheLayerButKeepsItsOwnTimeAndStopRewinds) {
  anim.AddClip("swim", 1.0f, WrapMode::Loop);
  anim.AddClip("pounce", 2.0f, WrapMode::Once);
  anim.AddClip("breathe", 1.0f, WrapMode::Loop).layer = 1;
  anim.Play("swim");
  anim.Play("breathe");
  Frames(2);
  anim.Play("swim");
  EXPECT_FLOAT_EQ(anim.State("swim")->Time(), 0.5f);
  AnimationState& pounce = *anim.State("pounce");
  pounce.SetNormalizedTime(0.25f);  // start a quarter of the way in
  anim.Play("pounce");
  EXPECT_FALSE(anim.IsPlaying("swim"));
  EXPECT_TRUE(anim.IsPlaying("breathe"));  // another layer
  EXPECT_FLOAT_EQ(pounce.Time(), 0.5f);
  anim.Play("swim", PlayMode::StopAll);
  EXPECT_FALSE(anim.IsPlaying("breathe"));
  Frames(1);
  anim.Stop("swim");
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_FLOAT_EQ(anim.State("swim")->Time(), 0.0f);
}

// Clips removed from before, between and after the ones that play, and one replaced while it
// plays: the others keep playing and advancing, the removed ones are gone, and a replacement
// starts stopped.
TEST_F(AnimationTest, RemovingAndReplacingClipsLeavesTheOthersPlaying) {
  // Swim and breathe sit between the clips that go, so a removal shifts their places in the list.
  // The states are looked up by name after each change instead of being held as references.
  for (const char* name : {"a", "swim", "b", "breathe", "c"}) anim.AddClip(name, 4.0f, WrapMode::Loop);
  anim.State("breathe")->layer = 1;
  anim.Play("swim");
  anim.Play("breathe");
  Frames(1);
  anim.RemoveClip("a");
  anim.RemoveClip("b");
  Frames(1);
  EXPECT_EQ(anim.ClipCount(), 3);
  EXPECT_EQ(anim.State("a"), nullptr);
  EXPECT_FLOAT_EQ(anim.State("swim")->Time(), 0.5f);
  EXPECT_FLOAT_EQ(anim.State("breathe")->Time(), 0.5f);

  // Stop rewinds, so the times below count from 0 again. Breathe and c can play together because
  // they are on different layers.
  anim.Stop();
  anim.Play("breathe");
  anim.Play("c");
  Frames(1);
  EXPECT_FALSE(anim.IsPlaying("swim"));
  EXPECT_FLOAT_EQ(anim.State("breathe")->Time(), 0.25f);
  EXPECT_FLOAT_EQ(anim.State("c")->Time(), 0.25f);

  anim.AddClip("c", 4.0f, WrapMode::Loop);  // replaced while it plays: the new one starts stopped
  anim.Play("swim");
  Frames(1);
  EXPECT_FALSE(anim.IsPlaying("c"));
  EXPECT_FLOAT_EQ(anim.State("c")->Time(), 0.0f);
  EXPECT_FLOAT_EQ(anim.State("swim")->Time(), 0.25f);
  EXPECT_FLOAT_EQ(anim.State("breathe")->Time(), 0.5f);
}

// Besides being harmless, the calls must leave no trace: nothing is queued, no state is created,
// and idle keeps its weight.
TEST_F(AnimationTest, UnknownClipNamesAreIgnored) {
  anim.AddClip("idle", 1.0f, WrapMode::Loop);
  anim.Play("idle");
  EXPECT_FALSE(anim.Play("nope"));
  anim.CrossFade("nope", 0.2f);
  anim.CrossFadeQueued("nope");
  anim.PlayQueued("nope");
  anim.Blend("nope", 1.0f);
  anim.Stop("nope");
  anim.Rewind("nope");
  EXPECT_EQ(anim.State("nope"), nullptr);
  EXPECT_FALSE(anim.IsPlaying("nope"));
  EXPECT_EQ(anim.QueuedCount(), 0);
  Frames(1);
  EXPECT_TRUE(anim.IsPlaying("idle"));
  EXPECT_FLOAT_EQ(anim.State("idle")->Weight(), 1.0f);
}

// A negative length becomes 0 and NaN is kept out of time and weight. A loop of length 0 matters
// in itself, since a floating-point remainder by 0 is NaN and would then spread through each later
// frame. The weight of 1 comes from Play.
TEST_F(AnimationTest, BadNumbersDoNotBreakTheState) {
  AnimationState& s = anim.AddClip("odd", -3.0f, WrapMode::Loop);
  EXPECT_FLOAT_EQ(s.Length(), 0.0f);
  s.SetTime(std::nanf(""));
  s.SetWeight(std::nanf(""));
  anim.Blend("odd", std::nanf(""), 1.0f);
  anim.Play("odd");
  s.speed = std::nanf("");
  Frames(3);
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  EXPECT_FLOAT_EQ(s.Weight(), 1.0f);
}

// Paths start below the animated object, so body itself is not part of them. Adding middle a
// second time keeps its entry at index 0 and changes the recursive flag. Removal by transform
// finds that same entry and leaves the tail.
TEST_F(AnimationTest, MixingTransformsAreKeptAsPathsBelowTheObject) {
  GameObject& spine = scene.CreateObject("spine", &body.transform);
  GameObject& middle = scene.CreateObject("middle", &spine.transform);
  AnimationState& thrash = anim.AddClip("thrash", 1.0f);
  thrash.AddMixingTransform(middle.transform);
  thrash.AddMixingTransform(middle.transform, false);  // the same bone again: updated, not added
  thrash.AddMixingTransform("spine/tail");             // not built yet: kept by path
  ASSERT_EQ(thrash.MixingTransforms().size(), 2u);
  EXPECT_EQ(thrash.MixingTransforms()[0].path, "spine/middle");
  EXPECT_FALSE(thrash.MixingTransforms()[0].recursive);
  EXPECT_EQ(thrash.MixingTransforms()[0].bone.Get(), &middle);
  EXPECT_EQ(thrash.MixingTransforms()[1].path, "spine/tail");
  thrash.RemoveMixingTransform(middle.transform);
  EXPECT_EQ(thrash.MixingTransforms().size(), 1u);
}

// The component is added before its default clip is named, so the choice has to be read at the
// start in the first frame and not on adding. A later enable plays it inside the call, without a
// frame. Stop comes before each switch so that what plays afterwards can only come from the
// enable.
TEST_F(AnimationTest, TheDefaultClipPlaysAtStartAndOnEveryLaterEnable) {
  anim.AddClip("idle", 1.0f, WrapMode::Loop);
  anim.clip = "idle";  // set up after the component was added, as scene data is
  EXPECT_FALSE(anim.IsPlaying());
  Frames(1);
  EXPECT_TRUE(anim.IsPlaying("idle"));
  anim.Stop();
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_TRUE(anim.IsPlaying("idle"));
  anim.playAutomatically = false;
  anim.Stop();
  anim.SetEnabled(false);
  anim.SetEnabled(true);
  EXPECT_FALSE(anim.IsPlaying());
}

class AnimationSystemTest : public AnimationTest {};

TEST_F(AnimationSystemTest, AdvancesOnlyEnabledAnimationsOnActiveObjects) {
  // Returns the state so that its time can be read later. At 10 s the clip is too long to wrap in
  // this test.
  auto make = [&](const char* name) -> AnimationState& {
    Animation& a = scene.CreateObject(name).AddComponent<Animation>();
    AnimationState& s = a.AddClip("loop", 10.0f, WrapMode::Loop);
    a.Play("loop");
    return s;
  };
  AnimationState& running = make("running");
  AnimationState& disabled = make("disabled");
  AnimationState& inactive = make("inactive");
  scene.Find("disabled")->GetComponent<Animation>()->SetEnabled(false);
  scene.Find("inactive")->SetActive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(running.Time(), 0.5f);
  EXPECT_FLOAT_EQ(disabled.Time(), 0.0f);
  EXPECT_FLOAT_EQ(inactive.Time(), 0.0f);
  // Body's animation has no clips but counts all the same: the system counts enabled animations on
  // active objects, not clips that play.
  EXPECT_EQ(AnimationSystem::Of(scene).Count(), 2u);  // body and running
}

// Body's animation was added first, by the fixture, so its event fires before the later one has
// had its turn. The handler then switches off one animation, adds another and destroys the one
// being advanced, all while the system is going through them.
TEST_F(AnimationSystemTest, AnimationsSwitchedDuringThePassAreSafe) {
  Feet& feet = body.AddComponent<Feet>(log);
  AnimationState& s = anim.AddClip("run", 1.0f, WrapMode::Loop);
  s.AddEvent(0.1f, "Step");
  anim.Play("run");
  GameObject& later = scene.CreateObject("later");
  Animation& laterAnim = later.AddComponent<Animation>();
  AnimationState& laterState = laterAnim.AddClip("loop", 10.0f, WrapMode::Loop);
  laterAnim.Play("loop");
  GameObject* fresh = nullptr;
  AnimationState* freshState = nullptr;
  feet.onStep = [&] {
    later.SetActive(false);
    fresh = &scene.CreateObject("fresh");
    Animation& a = fresh->AddComponent<Animation>();
    freshState = &a.AddClip("loop", 10.0f, WrapMode::Loop);
    a.Play("loop");
    scene.Destroy(body);
  };
  Frames(1);
  EXPECT_FLOAT_EQ(laterState.Time(), 0.0f);  // switched off before its turn: skipped
  ASSERT_NE(freshState, nullptr);
  EXPECT_FLOAT_EQ(freshState->Time(), 0.0f);  // joins from the next frame
  Frames(1);
  EXPECT_FLOAT_EQ(laterState.Time(), 0.0f);
  EXPECT_FLOAT_EQ(freshState->Time(), 0.25f);
  // Only the fresh one is left: body is destroyed and the later object is inactive.
  EXPECT_EQ(AnimationSystem::Of(scene).Count(), 1u);
}

}  // namespace
}  // namespace tw::platform
