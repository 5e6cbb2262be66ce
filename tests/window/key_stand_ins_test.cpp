/*
 * Runs the real game scene headless and drives it through KeyStandIns, which turns held keys into
 * touches on the on-screen controls. Tests describe the keys as a HeldKeys value, pass it to
 * Frames for some frames, and then look at the joystick, buttons, player or camera behind the
 * control. A press is followed by frames with an empty HeldKeys, which lift the finger again.
 */
#include "app/window/key_stand_ins.h"

#include <gtest/gtest.h>

#include <memory>

#include "camera/chase_camera.h"
#include "core/sim_manager.h"
#include "hud/skill_button.h"
#include "hud/skill_buttons.h"
#include "input/ui_joystick.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "player/player_feeding.h"
#include "player/player_locomotion.h"
#include "scene/game_scene.h"

namespace tw::window {
namespace {

class KeyStandInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<scene::GameScene>(scene, prefs, TW_DATA_DIR, true);
    scene.RunFrames(10);
    input = scene.GetSystem<platform::Input>();
  }
  void Frames(int n, const HeldKeys& keys) {
    for (int i = 0; i < n; ++i) {
      standIns.Update(scene, *input, keys);
      scene.Frame(1.0f / 60.0f);
    }
  }
  platform::MemoryPreferences prefs;
  platform::Scene scene{4};
  std::unique_ptr<scene::GameScene> game;
  platform::Input* input = nullptr;
  KeyStandIns standIns;
};

TEST_F(KeyStandInsTest, TheStickKeysHoldAFingerOnTheMoveStick) {
  input::UIJoystick* stick = nullptr;
  // Takes the first joystick found in the scene as the move stick.
  scene.ForEachObject([&](platform::GameObject& o) {
    if (!stick) stick = o.GetComponent<input::UIJoystick>();
  });
  ASSERT_NE(stick, nullptr);
  HeldKeys forward;
  forward.up = true;
  Frames(10, forward);
  EXPECT_EQ(stick->Finger(), KeyStandIns::kStickFinger);
  EXPECT_GT(stick->position.y, 0.0f);
  Frames(2, HeldKeys{});
  // -1 means that no finger holds the stick; it must also have sprung back to the centre.
  EXPECT_EQ(stick->Finger(), -1);
  EXPECT_EQ(stick->position, glm::vec2(0.0f));
}

TEST_F(KeyStandInsTest, SpacePressesTheBiteButton) {
  HeldKeys bite;
  bite.bite = true;
  Frames(1, bite);
  // One frame down and one frame up make a complete press, and the cooldown shows that the bite
  // button took it.
  Frames(1, HeldKeys{});
  core::SimManager* sim = game->Manager();
  ASSERT_NE(sim, nullptr);
  ASSERT_TRUE(sim->playerActions.buttons);
  ASSERT_TRUE(sim->playerActions.buttons->attackButtonScript);
  EXPECT_TRUE(sim->playerActions.buttons->attackButtonScript->isCooling);
}

TEST_F(KeyStandInsTest, ShiftAndEWorkTheSprintAndEatButtons) {
  player::PlayerController* player = game->Manager()->curPlayer.Get();
  ASSERT_NE(player, nullptr);
  HeldKeys keys;
  keys.sprint = true;
  Frames(1, keys);
  EXPECT_TRUE(player->Locomotion().isRunning);  // through the sprint button's click
  // E with nothing in reach: the eat button is hidden, so nothing starts.
  keys = HeldKeys{};
  keys.eat = true;
  Frames(1, keys);
  EXPECT_FALSE(player->Feeding().isEating);
  Frames(1, HeldKeys{});
  // With food in reach the button shows, and holding E holds it down.
  platform::GameObject& food = scene.CreateObject("Crop");
  food.tag = "Crop";
  // Placed right on the player, so that the food is in reach whatever that reach is.
  food.transform.SetPosition(player->transform.Position());
  player->ShowEatAction(food);
  Frames(1, HeldKeys{});  // the button shows from the next frame
  Frames(1, keys);
  EXPECT_TRUE(player->Feeding().isEating);
  Frames(1, HeldKeys{});
  EXPECT_FALSE(player->Feeding().isEating);
}

TEST_F(KeyStandInsTest, EveryAttackKeyHoldsItsButtonAndAGamepadStickLeansAsFarAsItIsPushed) {
  // Pointers to members let one loop set a different key on each pass.
  const std::pair<bool HeldKeys::*, const char*> attacks[] = {
      {&HeldKeys::swipe, "SwipeButton"}, {&HeldKeys::roar, "RoarButton"}, {&HeldKeys::growl, "GrowlButton"}};
  for (const auto& [key, name] : attacks) {
    platform::GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    const auto* button = object->GetComponent<platform::UIButton>();
    ASSERT_NE(button, nullptr) << name;
    HeldKeys keys;
    keys.*key = true;
    Frames(1, keys);
    EXPECT_TRUE(button->IsPressed()) << name;  // held as a finger would hold it
    Frames(1, HeldKeys{});
    EXPECT_FALSE(button->IsPressed()) << name;
  }
  input::UIJoystick* stick = nullptr;
  scene.ForEachObject([&](platform::GameObject& o) {
    if (!stick) stick = o.GetComponent<input::UIJoystick>();
  });
  ASSERT_NE(stick, nullptr);
  HeldKeys half;
  half.stick = {0.5f, 0.0f};
  Frames(3, half);
  const float partWay = stick->position.x;
  HeldKeys full;
  full.stick = {1.0f, 0.0f};
  Frames(3, full);
  EXPECT_GT(partWay, 0.0f);
  // Half and full push get the same number of frames, so the difference comes from the push alone.
  // A stick that leaned all the way for any push would fail here.
  EXPECT_GT(stick->position.x, partWay * 1.5f);
  HeldKeys resting;
  // The push is about 0.11 long.
  resting.stick = {0.1f, -0.05f};  // inside the dead zone: the finger lifts
  Frames(2, resting);
  EXPECT_EQ(stick->Finger(), -1);
}

TEST_F(KeyStandInsTest, TabOpensTheAttributesScreenAndClosesItAgain) {
  HeldKeys tab;
  tab.stats = true;
  // The screen must not exist yet, or finding it after the first Tab would prove nothing.
  ASSERT_EQ(scene.Find("ProgressionMenu"), nullptr);
  Frames(1, tab);
  Frames(1, HeldKeys{});
  EXPECT_NE(scene.Find("ProgressionMenu"), nullptr);  // through the STATS button
  // The same key again, after a frame without it, so it counts as a new press and not as one long
  // hold.
  Frames(1, tab);
  Frames(1, HeldKeys{});
  EXPECT_EQ(scene.Find("ProgressionMenu"), nullptr);  // through the screen's close button
}

TEST_F(KeyStandInsTest, TheWheelPinchesTheCameraInAndOutWhenNoFingerIsDown) {
  camera::ChaseCamera* cam = nullptr;
  scene.ForEachObject([&](platform::GameObject& o) {
    if (!cam) cam = o.GetComponent<camera::ChaseCamera>();
  });
  ASSERT_NE(cam, nullptr);
  HeldKeys wheel;
  const float start = cam->wanted_distance;
  wheel.wheel = 2.0f;  // away from the player: in
  Frames(1, wheel);
  // The notch lasts a single frame; these give the pinch time to play out and lift its fingers.
  Frames(4, HeldKeys{});
  const float in = cam->wanted_distance;
  EXPECT_LT(in, start);
  EXPECT_EQ(input->TouchCount(), 0);  // the fingers are lifted again
  wheel.wheel = -1.0f;
  Frames(1, wheel);
  Frames(4, HeldKeys{});
  EXPECT_GT(cam->wanted_distance, in);

  // While the stick is held the fingers would not be free: the notches wait for it to let go.
  HeldKeys steer;
  steer.up = true;
  Frames(3, steer);
  const float held = cam->wanted_distance;
  steer.wheel = 2.0f;
  Frames(1, steer);
  // The wheel goes back to zero while the stick stays held, so exactly one turn of it is waiting.
  steer.wheel = 0.0f;
  Frames(4, steer);
  // Exact equality: the camera may not have begun to move at all while the stick was held.
  EXPECT_EQ(cam->wanted_distance, held);
  // Releases the stick and leaves enough frames for the waiting pinch to follow.
  Frames(6, HeldKeys{});
  EXPECT_LT(cam->wanted_distance, held);
}

}  // namespace
}  // namespace tw::window
