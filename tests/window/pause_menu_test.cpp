#include "app/window/pause_menu.h"

#include <gtest/gtest.h>

namespace tw::window {
namespace {

glm::vec2 Middle(const PauseMenu::Item& it) { return (it.lo + it.hi) * 0.5f; }

TEST(PauseMenu, OpensClosesAndAsksBeforeQuitting) {
  KeyMap keys;
  PauseMenu menu(keys);
  EXPECT_FALSE(menu.IsOpen());
  menu.Open();
  menu.Layout({1280, 720}, 1.0f);
  ASSERT_EQ(menu.Items().size(), 4u);
  // Quit asks first; "Keep playing" goes back.
  EXPECT_EQ(menu.Click(Middle(menu.Items()[3])), PauseMenu::Request::None);
  EXPECT_EQ(menu.CurrentPage(), PauseMenu::Page::ConfirmQuit);
  menu.Layout({1280, 720}, 1.0f);
  EXPECT_EQ(menu.Click(Middle(menu.Items()[1])), PauseMenu::Request::None);
  EXPECT_EQ(menu.CurrentPage(), PauseMenu::Page::Main);
  // By keys: down three times to Quit, Enter, Enter quits.
  for (int i = 0; i < 3; ++i) menu.Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(menu.Key(SDL_SCANCODE_RETURN), PauseMenu::Request::None);
  EXPECT_EQ(menu.Key(SDL_SCANCODE_RETURN), PauseMenu::Request::Quit);
  // Esc goes back a page, then closes; a click outside every item does nothing.
  menu.Open(PauseMenu::Page::Settings);
  EXPECT_EQ(menu.Click({2, 2}), PauseMenu::Request::None);
  menu.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(menu.CurrentPage(), PauseMenu::Page::Main);
  menu.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(menu.IsOpen());
  // Resume closes.
  menu.Open();
  EXPECT_EQ(menu.Key(SDL_SCANCODE_RETURN), PauseMenu::Request::None);
  EXPECT_FALSE(menu.IsOpen());
}

TEST(PauseMenu, TheControlsPageRebindsAKeyAndSettingsChange) {
  KeyMap keys;
  PauseMenu menu(keys);
  menu.Open(PauseMenu::Page::Controls);
  menu.Layout({800, 600}, 0.625f);
  ASSERT_EQ(menu.Items().size(), static_cast<size_t>(KeyMap::kCount) + 2);
  const auto bite = static_cast<size_t>(KeyAction::Bite);
  EXPECT_EQ(menu.Items()[bite].value, "Space");
  menu.Click(Middle(menu.Items()[bite]));
  EXPECT_TRUE(menu.Rebinding());
  EXPECT_EQ(menu.Key(SDL_SCANCODE_F1), PauseMenu::Request::None);  // the window's own key: still waiting
  EXPECT_TRUE(menu.Rebinding());
  EXPECT_EQ(menu.Key(SDL_SCANCODE_K), PauseMenu::Request::KeysChanged);
  EXPECT_EQ(keys.Key(KeyAction::Bite), SDL_SCANCODE_K);
  menu.Layout({800, 600}, 0.625f);
  EXPECT_EQ(menu.Items()[bite].value, "K");
  // Esc while waiting keeps the key and stays on the page.
  menu.Click(Middle(menu.Items()[bite]));
  menu.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(menu.Rebinding());
  EXPECT_EQ(menu.CurrentPage(), PauseMenu::Page::Controls);
  EXPECT_EQ(keys.Key(KeyAction::Bite), SDL_SCANCODE_K);
  // Reset to defaults.
  EXPECT_EQ(menu.Click(Middle(menu.Items()[KeyMap::kCount])), PauseMenu::Request::KeysChanged);
  EXPECT_EQ(keys.Key(KeyAction::Bite), SDL_SCANCODE_SPACE);

  menu.Open(PauseMenu::Page::Settings);
  menu.Layout({1280, 720}, 1.0f);
  menu.volume = 90;
  EXPECT_EQ(menu.Click(Middle(menu.Items()[0])), PauseMenu::Request::VolumeChanged);
  EXPECT_EQ(menu.volume, 100);
  menu.Click(Middle(menu.Items()[0]));
  EXPECT_EQ(menu.volume, 0);
  EXPECT_EQ(menu.Click(Middle(menu.Items()[1])), PauseMenu::Request::ToggleFullscreen);
  EXPECT_TRUE(menu.fullscreen);
  // Every item of every page lies inside a small window.
  for (auto page : {PauseMenu::Page::Main, PauseMenu::Page::Settings, PauseMenu::Page::Controls,
                    PauseMenu::Page::ConfirmQuit}) {
    menu.Open(page);
    menu.Layout({800, 600}, 0.625f);
    for (const auto& it : menu.Items()) {
      EXPECT_GE(it.lo.x, 0.0f);
      EXPECT_GE(it.lo.y, 0.0f);
      EXPECT_LE(it.hi.x, 800.0f);
      EXPECT_LE(it.hi.y, 600.0f);
    }
  }
}

}  // namespace
}  // namespace tw::window
