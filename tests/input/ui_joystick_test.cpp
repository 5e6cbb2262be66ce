#include "input/ui_joystick.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "support/log_capture.h"

namespace tw::input {
namespace {

// Answers the double tap by name.
class TapReceiver : public platform::Component {
 public:
  const platform::MethodTable& Methods() const override {
    static const platform::MethodTable table(
        [](platform::MethodTable& t) { t.Add("ToggleRun", &TapReceiver::ToggleRun); });
    return table;
  }
  void ToggleRun() { ++received; }
  int received = 0;
};

// A stick whose area covers the lower-left 400 × 400 of a 1280 × 720 screen (UI units are
// pixels there); its base and knob are sprites, the knob a child of the base.
class UIJoystickTest : public ::testing::Test {
 protected:
  UIJoystickTest() {
    platform::UISystem::Of(scene).screenSize = {1280, 720};
    area.SetPosition({200, 200, 0});
    areaWidget.size = {400, 400};
    baseObject.transform.SetParent(&area);
    knobObject.transform.SetParent(&baseObject.transform);
    stick.target = knobObject;
    stick.widgetsToFade = {baseSprite, knobSprite};
    stick.widgetsToCenter = {baseObject};
    stick.analogOutput = true;
    scene.RunFrames(1);
  }

  void Press(int finger, glm::vec2 p) {
    input.TouchDown(finger, p);
    scene.RunFrames(1);
  }
  void Move(int finger, glm::vec2 p) {
    input.TouchMove(finger, p);
    scene.RunFrames(1);
  }
  void Lift(int finger, glm::vec2 p) {
    input.TouchUp(finger, p);
    scene.RunFrames(1);
  }

  test::LogCapture log;  // quick presses in a row are double taps without a receiver
  platform::Scene scene{5};
  platform::Input& input = scene.AddSystem<platform::Input>(scene.time);
  platform::GameObject& stickObject = scene.CreateObject("MoveStick");
  platform::Transform& area = stickObject.transform;
  platform::UIWidget& areaWidget = stickObject.AddComponent<platform::UIWidget>();
  platform::GameObject& baseObject = scene.CreateObject("Base");
  platform::UISprite& baseSprite = baseObject.AddComponent<platform::UISprite>();
  platform::GameObject& knobObject = scene.CreateObject("Knob");
  platform::UISprite& knobSprite = knobObject.AddComponent<platform::UISprite>();
  UIJoystick& stick = stickObject.AddComponent<UIJoystick>();
};

TEST_F(UIJoystickTest, DragPublishesTheKnobOffsetWithinTheDeadZoneAndRadius) {
  struct Case {
    glm::vec2 drag;
    glm::vec2 published;
  };
  const Case cases[] = {
      {{1, 1}, {0, 0}},       // inside the dead zone of 2
      {{30, 0}, {30, 0}},     // analog: the offset itself
      {{0, -25}, {0, -25}},   // backwards
      {{100, 0}, {40, 0}},    // a long drag clamps to the radius
      {{60, 80}, {24, 32}},   // along its own direction
      {{-300, 0}, {-40, 0}},  // far outside the stick's area: still this finger's
  };
  for (const Case& c : cases) {
    const glm::vec2 start{150, 220};
    Press(1, start);
    EXPECT_EQ(stick.Finger(), 1);
    EXPECT_NEAR(baseObject.transform.Position().x, start.x, 1e-3f);  // the stick came under the finger
    Move(1, start + c.drag);
    EXPECT_NEAR(stick.position.x, c.published.x, 1e-3f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(stick.position.y, c.published.y, 1e-3f) << c.drag.x << "," << c.drag.y;
    Lift(1, start + c.drag);
    scene.RunFrames(1);
  }
}

TEST_F(UIJoystickTest, DigitalAndNormalisedOutputs) {
  stick.analogOutput = false;
  Press(1, {200, 200});
  Move(1, {220, 200});  // between the dead zone and the rim: the value stays
  EXPECT_EQ(stick.position, glm::vec2(0, 0));
  Move(1, {300, 200});
  EXPECT_NEAR(stick.position.x, 40.0f, 1e-3f);
  Lift(1, {300, 200});

  stick.normalize = true;
  Press(1, {200, 200});
  Move(1, {300, 200});  // the rim reads 1 after normalising
  EXPECT_NEAR(stick.position.x, 40.0f / 40.0f * (1.0f - 40.0f) / (2.0f - 40.0f), 1e-4f);
}

TEST_F(UIJoystickTest, ReleasePublishesZeroAtOnceAndTheGraphicsFadeAfterASecond) {
  Press(1, {200, 200});
  scene.RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(knobSprite.Alpha(), 1.0f);  // shown while held
  Move(1, {260, 200});
  ASSERT_NEAR(stick.position.x, 40.0f, 1e-3f);
  Lift(1, {260, 200});
  EXPECT_EQ(stick.position, glm::vec2(0, 0));
  // The knob rests at the press point, given as its local position.
  EXPECT_EQ(knobObject.transform.LocalPosition(), stick.userInitTouchPos);
  EXPECT_FALSE(stick.mPressed);
  scene.RunSeconds(0.9f);
  EXPECT_FLOAT_EQ(knobSprite.Alpha(), 1.0f);  // not yet
  scene.RunSeconds(0.7f);                     // the delay of 1 s, then a 0.5 s tween
  EXPECT_NEAR(knobSprite.Alpha(), 0.2f, 1e-3f);
  EXPECT_NEAR(baseSprite.Alpha(), 0.2f, 1e-3f);
}

TEST_F(UIJoystickTest, TwoPressesWithinTheWindowAreADoubleTap) {
  auto& receiver = scene.CreateObject("Player").AddComponent<TapReceiver>();
  stick.doubleTapMessageTarget = receiver.gameObject;
  stick.doubleTabMethodeName = "ToggleRun";
  struct Case {
    float gap;
    int received;
  };
  const Case cases[] = {{0.4f, 1}, {0.6f, 0}};
  for (const Case& c : cases) {
    receiver.received = 0;
    scene.RunSeconds(1.0f);
    Press(1, {200, 200});
    Lift(1, {200, 200});
    scene.RunSeconds(c.gap - 2.0f / 60.0f);
    Press(2, {210, 190});
    EXPECT_EQ(receiver.received, c.received) << c.gap;
    Lift(2, {210, 190});
  }
}

TEST_F(UIJoystickTest, APressSoonAfterTheStartPairsWithTheStartAsADoubleTap) {
  // The last tap time starts at zero, so the very first press may already be the second tap.
  auto& receiver = scene.CreateObject("Player").AddComponent<TapReceiver>();
  stick.doubleTapMessageTarget = receiver.gameObject;
  stick.doubleTabMethodeName = "ToggleRun";
  Press(1, {200, 200});
  EXPECT_EQ(receiver.received, 1);
  EXPECT_EQ(stick.tapCount, 1);
}

TEST_F(UIJoystickTest, ADoubleTapWithoutAReceiverLogsTheWarning) {
  scene.RunSeconds(1.0f);
  log.lines.clear();
  Press(1, {200, 200});
  Lift(1, {200, 200});
  Press(1, {200, 200});
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], UIJoystick::kNoReceiverWarning);
}

TEST_F(UIJoystickTest, EachFingerIsItsOwn) {
  Press(1, {900, 400});  // off the stick: the camera's
  EXPECT_EQ(stick.Finger(), -1);
  Press(2, {200, 200});
  Move(2, {230, 200});
  // The other finger moving and lifting changes nothing on the stick.
  Move(1, {1000, 300});
  Lift(1, {1000, 300});
  EXPECT_NEAR(stick.position.x, 30.0f, 1e-3f);
  // A third finger landing on the stick while it is held does not take it.
  Press(3, {100, 100});
  EXPECT_EQ(stick.Finger(), 2);
  EXPECT_NEAR(stick.position.x, 30.0f, 1e-3f);
  Lift(2, {230, 200});
  EXPECT_EQ(stick.Finger(), -1);
  EXPECT_EQ(stick.position, glm::vec2(0, 0));
}

TEST_F(UIJoystickTest, DisableDeactivatesTheStickAndDropsItsFinger) {
  Press(1, {200, 200});
  Move(1, {230, 200});
  stick.Disable();
  EXPECT_FALSE(stickObject.ActiveSelf());
  EXPECT_EQ(stick.position, glm::vec2(0, 0));
  stickObject.SetActive(true);  // enabling resets it
  scene.RunFrames(1);
  EXPECT_EQ(stick.Finger(), -1);
  EXPECT_EQ(stick.tapCount, 0);
}

}  // namespace
}  // namespace tw::input
