#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/key_map.h"

namespace tw::window {

class PaintBatch;

// The window's pause menu: Resume, Settings, Controls and Quit (asked to confirm); the controls
// page lists every action's key and changes one when it is clicked and a key is pressed. While it
// is open the game is not stepped. Mouse (pixels from the bottom-left), keys (arrows, Enter, Esc
// back) and a gamepad's pad work it. It only tells the front-end what to do.
class PauseMenu {
 public:
  enum class Page { Closed, Main, Settings, Controls, ConfirmQuit };
  enum class Request { None, Quit, ToggleFullscreen, KeysChanged, VolumeChanged };

  explicit PauseMenu(KeyMap& keys) : keys_(keys) {}

  bool IsOpen() const { return page_ != Page::Closed; }
  Page CurrentPage() const { return page_; }
  bool Rebinding() const { return rebinding_ >= 0; }
  void Open(Page page = Page::Main);
  void Close();

  // Esc: back a page, or close from the main page.
  void Back();
  Request Key(SDL_Scancode key);
  Request Click(glm::vec2 at);
  void Hover(glm::vec2 at);

  // The settings the menu changes.
  int volume = 100;  // percent, in steps of 10
  bool fullscreen = false;

  // Lays out and draws the open page over a screen of that size (the rectangles clicks use).
  void Draw(PaintBatch& batch, glm::vec2 screen, float uiScale);
  // The items of the open page as laid out by the last Draw (or Layout).
  struct Item {
    std::string text;
    std::string value;  // right-hand column: a key, a setting
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool enabled = true;
  };
  void Layout(glm::vec2 screen, float uiScale);
  const std::vector<Item>& Items() const { return items_; }

 private:
  Request Choose(int index);

  KeyMap& keys_;
  Page page_ = Page::Closed;
  int selected_ = 0;
  int rebinding_ = -1;  // the action waiting for its new key
  std::vector<Item> items_;
  std::string title_;
  std::string note_;
  glm::vec2 screen_{1280.0f, 720.0f};
  float uiScale_ = 1.0f;
};

}  // namespace tw::window
