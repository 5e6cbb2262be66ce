/*
 * Checks calls scheduled by method name on a component: their order, repeats, cancelling, time
 * scale and what becomes of them when the component is disabled or destroyed. Caller maps names to
 * methods that write "tag.Method@frame" into the log owned by the fixture, and Make connects each
 * new Caller to it. Tests schedule calls, advance the scene, and read the log or the scene's count
 * of pending calls. Two seeded shuffles put long mixed sequences through the same queue, one
 * against a model kept in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// A component with a few operations reachable by name that log when they run.
class Caller : public Component {
 public:
  // Points at the fixture's log and is not owned; while it is null, calls run but write nothing.
  std::vector<std::string>* log = nullptr;
  std::string tagName = "x";
  bool rescheduleFromInside = false;
  bool cancelSelfInTick = false;

  void Ping() { Write("Ping"); }
  void Pong() { Write("Pong"); }
  void Tick() {
    // Logged before the cancel, so the call that cancels itself still counts.
    Write("Tick");
    if (cancelSelfInTick) CancelInvoke("Tick");
  }
  void Chain() {
    Write("Chain");
    if (rescheduleFromInside) Invoke("Pong", 0.0f);
  }

  const MethodTable& Methods() const override {
    // Built on the first call and shared by all Callers; a method can be invoked by name only if
    // it is added here.
    static const MethodTable table([](MethodTable& t) {
      t.Add("Ping", &Caller::Ping)
          .Add("Pong", &Caller::Pong)
          .Add("Tick", &Caller::Tick)
          .Add("Chain", &Caller::Chain);
    });
    return table;
  }

 private:
  void Write(const std::string& what) {
    if (log) log->push_back(tagName + "." + what + "@" + std::to_string(scene.time.frameCount));
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // The name doubles as the log prefix, so callers whose entries are counted apart need names that
  // are not prefixes of each other.
  Caller& Make(const std::string& name) {
    auto& c = scene.CreateObject(name).AddComponent<Caller>();
    c.log = &log;
    c.tagName = name;
    return c;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 can match only at the start, which makes it a starts-with test.
    for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  Scene scene;
  std::vector<std::string> log;
};

TEST_F(SchedulerTest, ScheduledTwiceRunsTwiceAndOneCancelRemovesBoth) {
  Caller& a = Make("a");
  a.Invoke("Ping", 0.1f);
  a.Invoke("Ping", 0.2f);
  scene.RunSeconds(0.5f);
  EXPECT_EQ(Count("a.Ping"), 2);

  a.Invoke("Ping", 0.1f);
  a.Invoke("Ping", 0.2f);
  a.Invoke("Pong", 0.2f);
  EXPECT_TRUE(a.IsInvoking("Ping"));
  a.CancelInvoke("Ping");
  EXPECT_FALSE(a.IsInvoking("Ping"));
  EXPECT_TRUE(a.IsInvoking("Pong"));
  scene.RunSeconds(0.5f);
  // Still the two runs from the first half: the single cancel removed both new calls.
  EXPECT_EQ(Count("a.Ping"), 2);
  EXPECT_EQ(Count("a.Pong"), 1);
}

TEST_F(SchedulerTest, CancelReachesOnlyItsOwnComponent) {
  Caller& a = Make("a");
  Caller& b = Make("b");
  a.Invoke("Ping", 0.1f);
  b.Invoke("Ping", 0.1f);
  a.CancelInvoke();
  scene.RunSeconds(0.3f);
  EXPECT_EQ(Count("a.Ping"), 0);
  EXPECT_EQ(Count("b.Ping"), 1);
}

TEST_F(SchedulerTest, DueCallsRunByDueTimeThenSchedulingOrder) {
  Caller& a = Make("a");
  Caller& b = Make("b");
  b.Invoke("Pong", 0.05f);
  a.Invoke("Ping", 0.05f);
  a.Invoke("Pong", 0.01f);
  // Due times are 0.01 for a.Pong and 0.05 for the other two; b.Pong goes before a.Ping because it
  // was scheduled first, although a was created first.
  scene.Frame(0.1f);  // all due in the same pass
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "a.Pong@1");
  EXPECT_EQ(log[1], "b.Pong@1");
  EXPECT_EQ(log[2], "a.Ping@1");
}

// Cancels in a long queue, of calls anywhere in it, many at a time and a few: what is left still
// runs by due time then scheduling order, and nothing cancelled runs.
TEST_F(SchedulerTest, CancelsLeaveTheOtherCallsInTheirOrder) {
  // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
  std::mt19937 random(11);
  std::vector<Caller*> callers;
  for (int i = 0; i < 40; ++i) callers.push_back(&Make("c" + std::to_string(i)));
  struct Expected {
    int due;
    int seq;
    std::string line;
  };
  std::vector<Expected> expected;
  int seq = 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<int> live(callers.size(), 0);
    for (int i = 0; i < 600; ++i) {
      const size_t who = random() % callers.size();
      const bool pong = random() % 2 == 0;
      // Whole hundredths from 1 to 25. No frame runs while a round is being scheduled, so equal
      // numbers give equal due times and make real ties, and the latest, 0.25 s, still falls
      // within the 0.3 s frame below.
      const int due = 1 + static_cast<int>(random() % 25);
      callers[who]->Invoke(pong ? "Pong" : "Ping", 0.01f * static_cast<float>(due));
      expected.push_back({due, seq++, callers[who]->tagName + (pong ? ".Pong" : ".Ping")});
      // About one scheduling in four is followed by a cancel on a random caller, either of
      // everything it has pending or of one method, so removals hit all depths of the queue.
      if (random() % 4 == 0) {
        const size_t victim = random() % callers.size();
        const bool all = random() % 2 == 0;
        const bool pongs = random() % 2 == 0;
        if (all) {
          callers[victim]->CancelInvoke();
        } else {
          callers[victim]->CancelInvoke(pongs ? "Pong" : "Ping");
        }
        const std::string name = callers[victim]->tagName;
        // Applies the same cancel to the model. Whole lines are compared, so cancelling c1 leaves
        // the entries of c10 alone.
        std::erase_if(expected, [&](const Expected& e) {
          return e.line == name + ".Pong" ? (all || pongs) : e.line == name + ".Ping" && (all || !pongs);
        });
      }
    }
    // Sorting by due time alone is enough: entries were pushed in scheduling order and a stable
    // sort keeps that order among equals.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.due < b.due; });
    EXPECT_EQ(scene.Calls().PendingCount(), expected.size());
    log.clear();
    scene.Frame(0.3f);  // everything is due in this one pass
    std::vector<std::string> ran;
    // Cuts off "@frame", which the model does not hold.
    for (const auto& l : log) ran.push_back(l.substr(0, l.find('@')));
    std::vector<std::string> want;
    for (const auto& e : expected) want.push_back(e.line);
    EXPECT_EQ(ran, want) << "round " << round;
    EXPECT_EQ(scene.Calls().PendingCount(), 0u);
    expected.clear();
  }
}

TEST_F(SchedulerTest, ACallScheduledWhileCallsRunWaitsForTheNextPass) {
  Caller& a = Make("a");
  a.rescheduleFromInside = true;
  a.Invoke("Chain", 0.0f);
  // Chain runs in frame 1 and schedules Pong with no delay. Pong is due at once, yet has to wait
  // for frame 2, so a call that keeps rescheduling itself cannot hold up a frame for ever.
  scene.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Chain@1"}));
  scene.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Chain@1", "a.Pong@2"}));
}

TEST_F(SchedulerTest, RepeatingCallsRunEveryRateAndStopWhenCancelledFromInside) {
  Caller& a = Make("a");
  a.InvokeRepeating("Tick", 0.0f, 0.5f);
  // The extra 0.01 s takes the clock past 2 s, so that rounding in the summed steps does not lose
  // the fifth call.
  scene.RunSeconds(2.01f, 0.01f);
  EXPECT_EQ(Count("a.Tick"), 5);  // 0, 0.5, 1, 1.5, 2
  a.cancelSelfInTick = true;
  scene.RunSeconds(2.0f, 0.01f);
  // The sixth call, due at 2.5 s, logs and then cancels the repeat, so the rest of the 2 s adds
  // nothing.
  EXPECT_EQ(Count("a.Tick"), 6);
  EXPECT_FALSE(a.IsInvoking("Tick"));
}

TEST_F(SchedulerTest, RepeatingCallsDoNotStarveOtherDueCalls) {
  Caller& a = Make("a");
  a.InvokeRepeating("Tick", 0.0f, 0.01f);
  a.Invoke("Ping", 0.05f);
  scene.Frame(0.1f);  // one long frame: the repeat catches up a call per pass, the other still runs
  EXPECT_EQ(Count("a.Ping"), 1);
}

TEST_F(SchedulerTest, CallsSurviveDisablingAndDeactivationAndDropOnDestroy) {
  Caller& a = Make("a");
  Caller& b = Make("b");
  a.Invoke("Ping", 0.1f);
  a.SetEnabled(false);
  b.Invoke("Ping", 0.1f);
  b.gameObject.SetActive(false);
  scene.RunSeconds(0.2f);
  EXPECT_EQ(Count("a.Ping"), 1);
  EXPECT_EQ(Count("b.Ping"), 1);

  a.Invoke("Ping", 0.1f);
  // Destroyed before the 0.1 s are up, so this call is dropped and the count stays at the one from
  // before.
  scene.Destroy(a.gameObject);
  scene.RunSeconds(0.3f);
  EXPECT_EQ(Count("a.Ping"), 1);
  EXPECT_EQ(scene.Calls().PendingCount(), 0u);
}

// Calls scheduled, run, repeated, cancelled from outside and from inside other calls, and left by
// components that are gone, in a seeded shuffle: whatever came before, a cancel leaves nothing of
// what it names pending.
TEST_F(SchedulerTest, ACancelLeavesNothingOfWhatItNamesWhateverCameBefore) {
  std::mt19937 random(7);
  // Gives 0 to n - 1, so n must be above zero.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* methods[] = {"Ping", "Pong", "Tick", "Chain"};
  std::vector<Caller*> callers;
  for (int i = 0; i < 6; ++i) callers.push_back(&Make("c" + std::to_string(i)));
  int made = static_cast<int>(callers.size());
  for (int op = 0; op < 3000; ++op) {
    Caller& c = *callers[static_cast<size_t>(pick(static_cast<int>(callers.size())))];
    const char* method = methods[pick(4)];
    // Of eight equal chances, two schedule a call, one schedules a repeat, two cancel, two run a
    // frame and one replaces a caller.
    switch (pick(8)) {
      case 0:
      case 1:
        c.Invoke(method, 0.01f * static_cast<float>(pick(20)));
        break;
      case 2:
        // The first delay is 0 to 0.09 s and the rate 0 to 0.04 s, so repeats with a rate of zero
        // are part of the mix.
        c.InvokeRepeating(method, 0.01f * static_cast<float>(pick(10)), 0.01f * static_cast<float>(pick(5)));
        break;
      case 3:
        c.CancelInvoke(method);
        ASSERT_FALSE(c.IsInvoking(method)) << "op " << op;
        break;
      case 4:
        c.CancelInvoke();
        ASSERT_FALSE(c.IsInvoking()) << "op " << op;
        break;
      case 5:
        // With these flags changing, calls that run in the frame may themselves cancel or
        // schedule, altering the queue in the middle of a pass.
        c.cancelSelfInTick = pick(2) == 0;
        c.rescheduleFromInside = pick(2) == 0;
        scene.Frame(0.01f * static_cast<float>(1 + pick(4)));
        break;
      case 6:
        scene.Frame(0.02f);
        break;
      default: {
        // Gone, and another in its place: the newcomer may live where it lived.
        auto at = std::find(callers.begin(), callers.end(), &c);
        // The slot was looked up first because c no longer refers to a living component after the
        // frame below; from there on only the slot is used.
        scene.Destroy(c.gameObject);
        scene.Frame(0.01f);
        *at = &Make("c" + std::to_string(made++));
        break;
      }
    }
  }
  EXPECT_GT(Count("c"), 100);  // calls did run along the way
}

TEST_F(SchedulerTest, AnUnregisteredNameIsAProgrammingError) {
  Caller& a = Make("a");
  // The throw comes from the scheduling call itself, not a second later when the call would be
  // due.
  EXPECT_THROW(a.Invoke("NoSuchThing", 1.0f), std::logic_error);
  EXPECT_THROW(a.InvokeRepeating("NoSuchThing", 1.0f, 1.0f), std::logic_error);
  a.CancelInvoke("NoSuchThing");  // cancelling an unknown name is harmless
  EXPECT_FALSE(a.IsInvoking("NoSuchThing"));
}

TEST_F(SchedulerTest, CallsByNameReachOperationsForButtonsAndEvents) {
  Caller& a = Make("a");
  // Runs the method at once: the count below is 1 though no frame has run. The result tells
  // whether the name was found.
  EXPECT_TRUE(a.SendMessage("Ping"));
  EXPECT_FALSE(a.SendMessage("Nope"));
  EXPECT_EQ(Count("a.Ping"), 1);
}

TEST_F(SchedulerTest, DelaysAreInScaledGameTime) {
  Caller& a = Make("a");
  scene.time.timeScale = 0.5f;
  a.Invoke("Ping", 1.0f);
  scene.RunFrames(90, 1.0f / 60.0f);  // 1.5 real seconds = 0.75 game seconds
  EXPECT_EQ(Count("a.Ping"), 0);
  // 130 frames in all are about 2.17 real seconds, or 1.08 game seconds, which is past the delay
  // of 1.
  scene.RunFrames(40, 1.0f / 60.0f);
  EXPECT_EQ(Count("a.Ping"), 1);
}

}  // namespace
}  // namespace tw::platform
