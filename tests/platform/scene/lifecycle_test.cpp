/*
 * Drives a Scene by hand and checks when component hooks run, how activity passes down the
 * hierarchy, and when destroyed things disappear. Recorder components write a line such as
 * "a.Awake" into the shared log for each hook, and the tests compare those lines or count them.
 * RunFixedSteps and RunFrames move the scene on; between these calls, changes to activity or the
 * enabled flag show their hooks in the log at once. OnUpdate lets a test change the scene from
 * inside an Update pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/scene.h"
#include "support/recorder.h"

namespace tw::platform {
namespace {

using test::Log;
using test::Recorder;

// Runs a callback from Update once; lets a test act in the middle of a pass.
class OnUpdate : public Component {
 public:
  // An empty function is accepted: Update then does nothing, which is how the filler components
  // are made.
  explicit OnUpdate(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Update() override {
    // The member is emptied before the call, so later frames find nothing to run. The callable
    // itself lives in a temporary until the call returns.
    if (fn_) std::exchange(fn_, nullptr)();
  }

 private:
  std::function<void()> fn_;
};

class Lifecycle : public ::testing::Test {
 protected:
  Scene scene{7};
  Log log;
};

TEST_F(Lifecycle, AwakeAndEnableRunAtCreationStartBeforeTheFirstStep) {
  GameObject& a = scene.CreateObject("a");
  a.AddComponent<Recorder>(log);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  scene.RunFixedSteps(1);
  // Guards the two indexed reads below. The step also logs hooks after FixedUpdate, so the size is
  // a minimum and not an exact count.
  ASSERT_GE(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[2], "a.Start");
  EXPECT_EQ(log.lines[3], "a.FixedUpdate");
  EXPECT_EQ(log.Count("a.Start"), 1);
  scene.RunFrames(3);
  EXPECT_EQ(log.Count("a.Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
  GameObject& a = scene.CreateObject("a", nullptr, false);
  a.AddComponent<Recorder>(log);
  scene.RunFrames(2);
  EXPECT_TRUE(log.lines.empty());
  a.SetActive(true);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // A second round of off and on repeats OnDisable and OnEnable but not Awake: two enables, one
  // disable, one awake in total.
  a.SetActive(false);
  a.SetActive(true);
  EXPECT_EQ(log.Count("a.Awake"), 1);
  EXPECT_EQ(log.Count("a.OnEnable"), 2);
  EXPECT_EQ(log.Count("a.OnDisable"), 1);
}

TEST_F(Lifecycle, EnablingAnEnabledComponentDoesNothingAndTheFlagIsSetFirst) {
  GameObject& a = scene.CreateObject("a");
  auto& r = a.AddComponent<Recorder>(log);
  // OnEnable already ran inside AddComponent, so this call must leave the count at 1.
  r.SetEnabled(true);
  EXPECT_EQ(log.Count("a.OnEnable"), 1);
  r.SetEnabled(false);
  r.SetEnabled(false);
  EXPECT_EQ(log.Count("a.OnDisable"), 1);
  r.SetEnabled(true);
  EXPECT_EQ(log.Count("a.OnEnable"), 2);
  EXPECT_EQ(log.Count("a.OnEnable(flag unset)"), 0);
}

TEST_F(Lifecycle, DisabledOrInactiveComponentsGetNoStepsButStartWaitsForEnable) {
  GameObject& a = scene.CreateObject("a");
  auto& r = a.AddComponent<Recorder>(log);
  // Turned off before any step, so Awake and OnEnable have run but Start is still owed.
  r.SetEnabled(false);
  scene.RunFixedSteps(2);
  EXPECT_EQ(log.Count("a.Start"), 0);
  EXPECT_EQ(log.Count("a.Update"), 0);
  EXPECT_EQ(log.Count("a.FixedUpdate"), 0);
  r.SetEnabled(true);
  scene.RunFrames(1, 0.0f);
  EXPECT_EQ(log.Count("a.Start"), 1);
  EXPECT_EQ(log.Count("a.Update"), 1);
}

TEST_F(Lifecycle, DeactivatingAParentReachesItsChildren) {
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform);
  child.AddComponent<Recorder>(log);
  // Only the parent's flag changes. The child keeps its own flag set, which is why switching the
  // parent back on is enough to enable the child's component a second time.
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(log.Count("c.OnDisable"), 1);
  scene.RunFrames(1);
  EXPECT_EQ(log.Count("c.Update"), 0);
  parent.SetActive(true);
  EXPECT_EQ(log.Count("c.OnEnable"), 2);
}

TEST_F(Lifecycle, ActivityInTheHierarchyFollowsEveryFlagAndParentChange) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b", &a.transform);
  GameObject& c = scene.CreateObject("c", &b.transform);
  GameObject& off = scene.CreateObject("off", nullptr, false);
  GameObject& under = scene.CreateObject("under", &off.transform);
  // One digit per object in the order a, b, c, off, under; 1 means active in the hierarchy. At
  // first "under" reads 0 although its own flag is on, because its parent is off.
  auto activity = [&] {
    std::string s;
    for (GameObject* o : {&a, &b, &c, &off, &under}) s += o->ActiveInHierarchy() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(activity(), "11100");
  b.SetActive(false);
  EXPECT_EQ(activity(), "10000");
  c.SetActive(false);  // below an inactive parent: still inactive, and stays so when b wakes
  b.SetActive(true);
  EXPECT_EQ(activity(), "11000");
  // The new parent is itself under "off", so setting c's flag on the next line shows no change
  // until "off" wakes and brings both "under" and c with it.
  c.transform.SetParent(&under.transform);
  c.SetActive(true);
  EXPECT_EQ(activity(), "11000");
  off.SetActive(true);
  EXPECT_EQ(activity(), "11111");
  // c travels along as a child of "under". Turning a off then reaches b, "under" and c, leaving
  // only "off" active: 00010.
  under.transform.SetParent(&b.transform);
  a.SetActive(false);
  EXPECT_EQ(activity(), "00010");
  // As a root, "under" depends on its own flag alone, so it and c become active again while a and
  // b stay off.
  under.transform.SetParent(nullptr);
  EXPECT_EQ(activity(), "00111");
}

TEST_F(Lifecycle, FrameRunsHooksInOrder) {
  GameObject& a = scene.CreateObject("a");
  a.AddComponent<Recorder>(log);
  scene.RunFrames(1, 0.0f);  // starts it
  // Drops the creation hooks, Start and the first frame's lines, so the exact comparison below
  // sees one step only.
  log.Clear();
  scene.RunFixedSteps(1);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.AfterAnimation", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNoneAfter) {
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform);
  parent.AddComponent<Recorder>(log);
  auto& childRecorder = child.AddComponent<Recorder>(log);
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Ref<Recorder> recorderRef = childRecorder;
  GameObject& killer = scene.CreateObject("killer");
  // The killer stands outside the destroyed tree, so it survives and is the one object counted at
  // the end.
  killer.AddComponent<OnUpdate>([&] {
    scene.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there for the rest of the frame
    EXPECT_EQ(scene.Find("p"), &parent);
  });
  scene.RunFrames(1);
  // Destroying the parent takes its child and the child's component too, so all three refs read
  // empty. From here the objects are looked up by name, as the plain references no longer point to
  // anything.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(recorderRef.Get(), nullptr);
  EXPECT_EQ(scene.Find("c"), nullptr);
  EXPECT_LT(log.IndexOf("c.OnDisable"), log.IndexOf("c.OnDestroy"));
  EXPECT_EQ(log.Count("p.OnDestroy"), 1);
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  GameObject& a = scene.CreateObject("a");
  auto& r = a.AddComponent<Recorder>(log);
  Ref<Recorder> ref = r;
  scene.Destroy(r);
  scene.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.Count("a.OnDestroy"), 1);
  EXPECT_EQ(scene.Find("a"), &a);
}

TEST_F(Lifecycle, ChangesDuringAPassApplyFromTheNextPass) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  a.AddComponent<OnUpdate>([&] {
    scene.CreateObject("late").AddComponent<Recorder>(log);
    scene.Destroy(b);
    // Adds many components while Update is still walking its own, so a pass that relied on a
    // growing container staying in place would fail here.
    for (int i = 0; i < 300; ++i) scene.CreateObject("filler").AddComponent<OnUpdate>(nullptr);
  });
  b.AddComponent<Recorder>(log);
  scene.RunFrames(1);
  EXPECT_EQ(log.Count("late.Update"), 0);  // joined during the pass
  EXPECT_EQ(log.Count("b.Update"), 1);     // destroy waits for the end of the frame
  scene.RunFrames(1);
  EXPECT_EQ(log.Count("late.Start"), 1);
  EXPECT_EQ(log.Count("late.Update"), 1);
  EXPECT_EQ(log.Count("b.Update"), 1);
}

TEST_F(Lifecycle, SceneCanTellWhetherAComponentHasStarted) {
  auto& r = scene.CreateObject("a").AddComponent<Recorder>(log);
  EXPECT_TRUE(r.HasAwoken());
  EXPECT_FALSE(r.HasStarted());
  scene.RunFrames(1);
  EXPECT_TRUE(r.HasStarted());
}

// Counts the builds of its method table, which no other test asks for.
class TableCounted : public Component {
 public:
  // Static, so both counters add up over all instances of the class.
  static inline int builds = 0;
  static inline int pings = 0;
  void Ping() { ++pings; }
  const MethodTable& Methods() const override {
    // A function-local static: the builder runs on the first call of Methods() and every instance
    // then shares the one table.
    static const MethodTable table([](MethodTable& t) {
      ++builds;
      t.Add("Ping", &TableCounted::Ping);
    });
    return table;
  }
};

TEST_F(Lifecycle, AMethodTableIsReadyWhenItsFirstComponentIsAdded) {
  // Built with the component, even on an object not yet active, not at the first call by name.
  GameObject& a = scene.CreateObject("a", nullptr, false);
  // The count is read before anything is called by name, so the build must come from AddComponent
  // itself.
  a.AddComponent<TableCounted>();
  EXPECT_EQ(TableCounted::builds, 1);
  auto& second = scene.CreateObject("b").AddComponent<TableCounted>();
  EXPECT_TRUE(second.SendMessage("Ping"));
  // SendMessage gave the first ping; this delayed call falls due within the two frames and gives
  // the second.
  second.Invoke("Ping", 0.01f);
  scene.RunFrames(2);
  EXPECT_EQ(TableCounted::pings, 2);
  EXPECT_EQ(TableCounted::builds, 1);
}

TEST_F(Lifecycle, LookupsOnObjectsParentsAndChildren) {
  GameObject& root = scene.CreateObject("root");
  GameObject& mid = scene.CreateObject("mid", &root.transform);
  GameObject& leaf = scene.CreateObject("leaf", &mid.transform, false);
  auto& top = root.AddComponent<Recorder>(log);
  auto& deep = leaf.AddComponent<Recorder>(log);
  leaf.tag = "Enemy";
  // The search starts at the object itself, so the leaf finds its own component, while mid has
  // none and gets the root's.
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &deep);
  EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &top);
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), nullptr);  // the leaf is inactive
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(true), &deep);
  // The path is relative to root, one name per level, and reaches the leaf although it is
  // inactive. The tag lookup below finds it only once it is active.
  EXPECT_EQ(root.transform.Find("mid/leaf"), &leaf.transform);
  EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
  leaf.SetActive(true);
  EXPECT_EQ(scene.FindWithTag("Enemy"), &leaf);
}

}  // namespace
}  // namespace tw::platform
