/*
 * Checks when routines started by a component resume, how a stop by name works and which object
 * states end them. Walker's coroutines append to one log, and those in Steps and Frames add the
 * frame number. A test starts them, advances the scene by frames or seconds, then compares the
 * log. StartRoutine runs a body up to its first co_await before returning, so entries appear
 * before a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// Routines that log each step with the frame it ran in.
class Walker : public Component {
 public:
  std::vector<std::string> log;

  // The name is taken by value so that the coroutine owns a copy; a reference to the caller's
  // temporary string would dangle after the first suspension.
  Routine Steps(std::string name, float wait, int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back(name + std::to_string(i) + "@" + std::to_string(scene.time.frameCount));
      co_await WaitSeconds{wait};
    }
    log.push_back(name + "end@" + std::to_string(scene.time.frameCount));
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      log.push_back("f" + std::to_string(scene.time.frameCount));
      co_await NextFrame{};
    }
  }
  // Has no co_await, so it is a plain function that hands on the routine made by Steps: r0, r1 and
  // rend, 0.1 s apart.
  Routine Registered() { return Steps("r", 0.1f, 2); }
  Routine StopsItself() {
    log.push_back("before");
    // The body is still executing when it stops itself, so it runs on to the co_await below and is
    // simply not resumed from there.
    StopRoutine("self");
    co_await NextFrame{};
    log.push_back("after");  // never reached
  }

  const MethodTable& Methods() const override {
    static const MethodTable table([](MethodTable& t) { t.AddRoutine("Registered", &Walker::Registered); });
    return table;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Scene scene;
  Walker& w = scene.CreateObject("w").AddComponent<Walker>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndLaterStepsWhenTheirWaitIsReached) {
  w.StartRoutine("a", w.Steps("a", 0.05f, 2));
  EXPECT_EQ(w.log, (std::vector<std::string>{"a0@0"}));
  scene.RunFrames(2, 0.02f);  // 0.04 s: not yet
  EXPECT_EQ(w.log.size(), 1u);
  scene.RunFrames(1, 0.02f);  // 0.06 s
  EXPECT_EQ(w.log.back(), "a1@3");
  scene.RunFrames(3, 0.02f);
  // The second wait counts from the resume at 0.06 s, so it is reached at 0.11 s; frame 5 is at
  // 0.10 s, frame 6 at 0.12 s.
  EXPECT_EQ(w.log.back(), "aend@6");
  EXPECT_FALSE(w.IsRoutineRunning("a"));
}

TEST_F(RoutineTest, ResumesAtMostOncePerFrame) {
  w.StartRoutine("a", w.Steps("a", 0.0f, 3));
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_EQ(w.log, (std::vector<std::string>{"a0@0", "a1@1", "a2@2"}));
  // The routine still sits in its third wait and would otherwise log aend@3 among the entries
  // checked next.
  w.StopAllRoutines();
  w.log.clear();
  w.StartRoutine("f", w.Frames());
  scene.RunFrames(2);
  EXPECT_EQ(w.log, (std::vector<std::string>{"f2", "f3", "f4"}));
}

TEST_F(RoutineTest, StoppingByNameStopsEveryInstanceAndLeavesOthers) {
  w.StartRoutine("a", w.Steps("a", 0.05f, 5));
  // Started under the name "a" but logging as b, so a survivor of the stop would show in the log.
  w.StartRoutine("a", w.Steps("b", 0.05f, 5));
  w.StartRoutine("c", w.Steps("c", 0.05f, 5));
  EXPECT_EQ(scene.Routines().Count(), 3u);
  w.StopRoutine("a");
  EXPECT_FALSE(w.IsRoutineRunning("a"));
  EXPECT_TRUE(w.IsRoutineRunning("c"));
  w.log.clear();
  scene.RunSeconds(0.1f);
  for (const auto& line : w.log) EXPECT_EQ(line[0], 'c') << line;
  EXPECT_FALSE(w.log.empty());
  w.StopAllRoutines();
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  w.StartRoutine("self", w.StopsItself());
  scene.RunFrames(3);
  EXPECT_EQ(w.log, (std::vector<std::string>{"before"}));
  EXPECT_FALSE(w.IsRoutineRunning("self"));
}

TEST_F(RoutineTest, RegisteredRoutinesStartByName) {
  EXPECT_TRUE(w.StartRoutine("Registered"));
  EXPECT_FALSE(w.StartRoutine("Unknown"));
  EXPECT_TRUE(w.IsRoutineRunning("Registered"));
  scene.RunSeconds(0.5f);
  EXPECT_EQ(w.log.back().substr(0, 4), "rend");
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationOrDestroyButNotOnDisable) {
  // A hundred waits of 0.05 s last about 5 s, so the routine cannot end by itself during this
  // test.
  w.StartRoutine("a", w.Steps("a", 0.05f, 100));
  w.SetEnabled(false);
  scene.RunSeconds(0.2f);
  EXPECT_TRUE(w.IsRoutineRunning("a"));
  EXPECT_GT(w.log.size(), 1u);
  w.gameObject.SetActive(false);
  EXPECT_FALSE(w.IsRoutineRunning("a"));
  EXPECT_FALSE(w.StartRoutine("b", w.Steps("b", 0.05f, 1)));  // an inactive object runs none
  w.gameObject.SetActive(true);
  w.StartRoutine("c", w.Steps("c", 0.05f, 100));
  scene.Destroy(w.gameObject);
  scene.RunFrames(2);
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
}  // namespace tw::platform
