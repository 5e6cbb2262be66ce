/*
 * Feeds hand-made SDL events to the feeder and reads what the game would see from the engine's
 * input. Events are fed first and show up after the next Frame call, so each check follows that
 * order. The mouse and fingers both become touches, converted to screen pixels with y running up,
 * while keys are translated through a table.
 */
#include "app/window/input_feeder.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/time/time.h"

namespace tw::window {
namespace {

using platform::KeyCode;

TEST(InputFeeder, KeysStandForTheGamesKeys) {
  // Several SDL keys may stand for one game key, as Escape and the back key do, and a key without
  // a counterpart gives None.
  const std::pair<SDL_Keycode, KeyCode> table[] = {
      {SDLK_w, KeyCode::W},
      {SDLK_a, KeyCode::A},
      {SDLK_s, KeyCode::S},
      {SDLK_d, KeyCode::D},
      {SDLK_e, KeyCode::E},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_1, KeyCode::Alpha1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_PAUSE, KeyCode::None},
  };
  for (const auto& [sdl, key] : table) EXPECT_EQ(InputFeeder::KeyFromSdl(sdl), key) << sdl;
}

class InputFeederTest : public ::testing::Test {
 protected:
  // The window measures 640 by 360 units but 1280 by 720 pixels, as on a high-density display, so
  // a forgotten conversion shows up as a factor of two.
  InputFeederTest() { feeder.SetScreen({640, 360}, {1280, 720}); }
  void Frame() { input.BeginFrame(); }
  SDL_Event Key(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }
  SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  platform::Time time;
  platform::Input input{time};
  InputFeeder feeder;
};

TEST_F(InputFeederTest, TheMouseIsOneTouchInScreenPixelsFromTheBottom) {
  // Worked through: x is 100 * 2 = 200; y is 50 * 2 = 100 from the top, which is 720 - 100 = 620
  // from the bottom.
  feeder.Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 50), input);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, InputFeeder::kMouseFinger);
  EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Began);
  // Window units are half the pixels here; y runs up from the bottom.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(200, 620));
  EXPECT_TRUE(input.GetMouseButton(0));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 110;
  move.motion.y = 50;
  feeder.Feed(move, input);
  Frame();
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(220, 620));
  feeder.Feed(Button(SDL_MOUSEBUTTONUP, 110, 50), input);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Ended);
  // An ended touch stays visible for one frame, so that the game can react to the release, and is
  // gone in the next.
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFeederTest, FingersAreTouchesOfTheirOwnAndSynthesizedMiceAreIgnored) {
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window: 0.5 * 1280 = 640, and 0.25 * 720 = 180
  // from the top, so 540 from the bottom.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  feeder.Feed(f, input);
  // SDL can also report a finger as a mouse press, marked by its source id. This one lies at the
  // same spot, 320 * 2 and 90 * 2, and would make a second touch if it were not ignored.
  SDL_Event fake = Button(SDL_MOUSEBUTTONDOWN, 320, 90);
  fake.button.which = SDL_TOUCH_MOUSEID;
  feeder.Feed(fake, input);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_NE(input.GetTouch(0).fingerId, InputFeeder::kMouseFinger);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(640, 540));
  f.type = SDL_FINGERUP;
  feeder.Feed(f, input);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Ended);
}

TEST_F(InputFeederTest, KeysHoldUntilReleasedAndFocusLossReleasesEverything) {
  feeder.Feed(Key(SDL_KEYDOWN, SDLK_w), input);
  feeder.Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT), input);
  feeder.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10), input);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  feeder.Feed(Key(SDL_KEYDOWN, SDLK_w, 1), input);  // auto-repeat is no new press
  Frame();
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  // After a loss of focus the key-up events may never arrive, so keys and touches still held would
  // otherwise stay down.
  feeder.ReleaseAll(input);
  Frame();
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));
  // The touch is canceled and not ended, so the game can tell it from a real release.
  EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Canceled);
}

TEST_F(InputFeederTest, TheWheelScrolls) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  feeder.Feed(e, input);
  Frame();
  EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, -2));
}

}  // namespace
}  // namespace tw::window
