/*
 * Checks that touches and the mouse reach a button and that it calls the methods named on it.
 * SetUp places a sprite with a button whose press and click go by name to a Listener on another
 * object. Tests queue input at a screen point on or off the sprite, then run a frame so that it is
 * handled, and compare the calls the Listener recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {
namespace {

// Answers the button's operations by name.
class Listener : public Component {
 public:
  std::vector<std::string> calls;
  void Bite() { calls.push_back("Bite"); }
  void Hold() { calls.push_back("Hold"); }
  const MethodTable& Methods() const override {
    static const MethodTable table(
        [](MethodTable& t) { t.Add("Bite", &Listener::Bite).Add("Hold", &Listener::Hold); });
    return table;
  }
};

class UIButtonRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created inactive so that the target and the method names are all set before the button
    // becomes active and binds them.
    auto& o = scene.CreateObject("Bite", nullptr, false);
    o.transform.SetLocalPosition({1170, 110, 0});
    auto& sprite = o.AddComponent<UISprite>();
    sprite.raycastTarget = true;
    sprite.size = {100, 100};
    button = &o.AddComponent<UIButton>();
    button->target = listener.gameObject;
    button->onClickMethod = "Bite";
    button->onPressMethod = "Hold";
    o.SetActive(true);
    scene.RunFrames(1);  // the button binds at its start
  }
  Scene scene;
  Input& input = scene.AddSystem<Input>(scene.time);
  UISystem& ui = UISystem::Of(scene);
  Listener& listener = scene.CreateObject("Manager").AddComponent<Listener>();
  UIButton* button = nullptr;
  // Input works in screen coordinates while the sprite is placed in UI ones, so both points are
  // converted. Off lies 570 units to the left, far outside a sprite 100 wide.
  glm::vec2 On() const { return ui.UIToScreen({1170, 110}); }
  glm::vec2 Off() const { return ui.UIToScreen({600, 300}); }
};

TEST_F(UIButtonRouting, ATouchOnTheButtonPressesAndItsEndOverItClicks) {
  input.TouchDown(3, On());
  scene.RunFrames(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Hold"}));
  // The finger number must match that of the touch down, as it ties the two ends of one touch
  // together.
  input.TouchUp(3, On());
  scene.RunFrames(1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Hold", "Bite"}));
}

TEST_F(UIButtonRouting, SlidingOffBeforeLiftingIsNoClickAndTouchesElsewhereDoNothing) {
  input.TouchDown(1, On());
  scene.RunFrames(1);
  input.TouchMove(1, Off());
  input.TouchUp(1, Off());
  scene.RunFrames(1);
  // The press was reported while the finger was on the button; lifting elsewhere adds no click.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Hold"}));
  input.TouchDown(2, Off());
  scene.RunFrames(1);
  input.TouchUp(2, Off());
  scene.RunFrames(1);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Hold"}));
  // The mouse is a finger of its own.
  input.PointerMove(On());
  input.PointerButtonDown(0);
  scene.RunFrames(1);
  input.PointerButtonUp(0);
  scene.RunFrames(1);
  // The list is not cleared in between: the first Hold is from the touch that slid off, the other
  // two entries are from the mouse.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Hold", "Hold", "Bite"}));
}

}  // namespace
}  // namespace tw::platform
