/*
 * Runs the pause menu's pages and turns key presses, clicks and hovers into changes of page,
 * setting or key binding, reported to the caller as a Request. Layout rebuilds the item list and
 * its rectangles for the open page; Click, Hover and Draw then work from that list. Key and Click
 * both end in Choose, which knows an item by its index alone, so the order of items in Layout and
 * the indices in Choose have to change together. A pending key change lives in rebinding_, which
 * is -1 when there is none.
 */
#include "app/window/pause_menu.h"

#include <algorithm>

#include "app/window/paint_batch.h"

namespace tw::window {
namespace {

constexpr int kControlsRows = KeyMap::kCount;  // then "Reset to defaults", "Back"

}  // namespace

// Dropping a pending key change here means the next key press navigates the new page instead of
// being bound.
void PauseMenu::Open(Page page) {
  page_ = page;
  selected_ = 0;
  rebinding_ = -1;
}

void PauseMenu::Close() {
  page_ = Page::Closed;
  rebinding_ = -1;
}

// Steps out one level per call: a pending key change is cancelled first and the page stays, then a
// sub-page returns to Main, then Main closes. A closed menu stays as it is.
void PauseMenu::Back() {
  if (rebinding_ >= 0) {
    rebinding_ = -1;
  } else if (page_ == Page::Main) {
    Close();
  } else if (page_ != Page::Closed) {
    Open(Page::Main);
  }
}

PauseMenu::Request PauseMenu::Key(SDL_Scancode key) {
  if (!IsOpen()) return Request::None;
  // While an action waits for its key, the press belongs to the binding: arrows, Enter and Space
  // go to Bind here and do not move the selection.
  if (rebinding_ >= 0) {
    if (key == SDL_SCANCODE_ESCAPE) {
      rebinding_ = -1;
      return Request::None;
    }
    const bool bound = keys_.Bind(static_cast<KeyAction>(rebinding_), key);
    // A refused key leaves rebinding_ set, so the menu goes on waiting for another press.
    if (!bound) return Request::None;  // Esc, F1, F11 and F12 stay the window's
    rebinding_ = -1;
    return Request::KeysChanged;
  }
  Layout(screen_, uiScale_);  // the items, should no picture have been drawn yet
  const int count = static_cast<int>(items_.size());
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
      Back();
      return Request::None;
    case SDL_SCANCODE_UP:
      // Adding count before taking 1 keeps the left side of % from going negative: with four
      // items, 0 goes to (0 + 4 - 1) % 4 = 3. The max keeps an empty list from dividing by zero.
      selected_ = (selected_ + count - 1) % std::max(count, 1);
      return Request::None;
    case SDL_SCANCODE_DOWN:
      selected_ = (selected_ + 1) % std::max(count, 1);
      return Request::None;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return Choose(selected_);
    default:
      return Request::None;
  }
}

PauseMenu::Request PauseMenu::Click(glm::vec2 at) {
  if (!IsOpen()) return Request::None;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    // Edges count as inside, and a point in the gap between two rows hits nothing.
    if (at.x >= it.lo.x && at.x <= it.hi.x && at.y >= it.lo.y && at.y <= it.hi.y) {
      selected_ = static_cast<int>(i);
      return Choose(static_cast<int>(i));
    }
  }
  return Request::None;
}

// Moves the selection without choosing; off the rows the last selection stays, so the arrow keys
// go on from there.
void PauseMenu::Hover(glm::vec2 at) {
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (at.x >= it.lo.x && at.x <= it.hi.x && at.y >= it.lo.y && at.y <= it.hi.y)
      selected_ = static_cast<int>(i);
  }
}

PauseMenu::Request PauseMenu::Choose(int index) {
  switch (page_) {
    case Page::Main:
      // Close and Open change page_, but the switch has already read it and index stays the same,
      // so no second test can fire.
      if (index == 0) Close();
      if (index == 1) Open(Page::Settings);
      if (index == 2) Open(Page::Controls);
      if (index == 3) Open(Page::ConfirmQuit);
      return Request::None;
    case Page::Settings:
      if (index == 0) {
        // Wraps after the top: 90 becomes 100, and 100 becomes 0.
        volume = volume >= 100 ? 0 : volume + 10;
        return Request::VolumeChanged;
      }
      if (index == 1) {
        fullscreen = !fullscreen;
        return Request::ToggleFullscreen;
      }
      Open(Page::Main);
      return Request::None;
    case Page::Controls:
      // The row number doubles as the KeyAction value that Key casts back, so Layout has to list
      // the actions in enum order.
      if (index < kControlsRows) {
        rebinding_ = index;
        return Request::None;
      }
      if (index == kControlsRows) {
        keys_.ResetToDefaults();
        return Request::KeysChanged;
      }
      Open(Page::Main);
      return Request::None;
    case Page::ConfirmQuit:
      if (index == 0) return Request::Quit;
      Open(Page::Main);
      return Request::None;
    case Page::Closed:
      break;
  }
  return Request::None;
}

void PauseMenu::Layout(glm::vec2 screen, float uiScale) {
  // Kept so that Key can lay the page out again without being told the size.
  screen_ = screen;
  uiScale_ = uiScale;
  items_.clear();
  note_.clear();
  auto add = [&](std::string text, std::string value = "") {
    items_.push_back({std::move(text), std::move(value)});
  };
  switch (page_) {
    case Page::Main:
      title_ = "Paused";
      add("Resume");
      add("Settings");
      add("Controls");
      add("Quit");
      note_ = "Esc resumes. The game is saved as you play.";
      break;
    case Page::Settings:
      title_ = "Settings";
      add("Sound volume", volume == 0 ? "off" : std::to_string(volume) + "%");
      add("Full screen", fullscreen ? "on" : "off");
      add("Back");
      note_ = "F11 or Alt+Enter also switch full screen.";
      break;
    case Page::Controls:
      title_ = "Controls";
      for (int i = 0; i < KeyMap::kCount; ++i) {
        const auto a = static_cast<KeyAction>(i);
        add(std::string(KeyMap::Label(a)), rebinding_ == i ? "press a key..." : keys_.KeyName(a));
      }
      add("Reset to defaults");
      add("Back");
      note_ = rebinding_ >= 0
                  ? "Press the new key (Esc keeps the old one)."
                  : "Click an action to change its key. Mouse: drag the stick, click the buttons; "
                    "wheel zooms. Esc pauses, F1 this page, F11 full screen, F12 a screenshot.";
      break;
    case Page::ConfirmQuit:
      title_ = "Quit the game?";
      add("Quit");
      add("Keep playing");
      note_ = "Everything is already saved.";
      break;
    case Page::Closed:
      return;
  }
  // Draw applies the same lower limit; with different factors the text and panel would no longer
  // fit the rows.
  const float s = std::max(uiScale, 0.45f);
  const bool dense = page_ == Page::Controls;
  const float rowHeight = (dense ? 30.0f : 52.0f) * s;
  const float gap = (dense ? 4.0f : 10.0f) * s;
  const float width = (dense ? 520.0f : 380.0f) * s;
  const float total = static_cast<float>(items_.size()) * (rowHeight + gap);
  // y grows upwards, so rows are placed from the top down. On Main at scale 1 and 720 pixels high,
  // total is 4 * 62 = 248 and top is 360 + 124 - 10 = 474: the first row spans 422 to 474, the
  // next ends at 412.
  float top = screen.y * 0.5f + total * 0.5f - 10.0f * s;
  for (Item& it : items_) {
    it.lo = {screen.x * 0.5f - width * 0.5f, top - rowHeight};
    it.hi = {screen.x * 0.5f + width * 0.5f, top};
    top -= rowHeight + gap;
  }
  // Pages differ in length, so an index past the end is pulled back to the last item.
  selected_ = std::clamp(selected_, 0, std::max(static_cast<int>(items_.size()) - 1, 0));
}

void PauseMenu::Draw(PaintBatch& b, glm::vec2 screen, float uiScale) {
  if (!IsOpen()) return;
  Layout(screen, uiScale);
  const float s = std::max(uiScale, 0.45f);
  b.Rect({0, 0}, screen, {0.0f, 0.03f, 0.06f, 0.55f});
  // front() needs a non-empty list; every open page adds at least two items in Layout.
  glm::vec2 lo = items_.front().lo, hi = items_.front().hi;
  for (const Item& it : items_) lo = glm::min(lo, it.lo), hi = glm::max(hi, it.hi);
  const glm::vec2 pad{28.0f * s, 26.0f * s};
  const float titleRoom = 70.0f * s;
  const float noteRoom = 56.0f * s;
  b.RoundRect(lo - glm::vec2(pad.x, pad.y + noteRoom), hi + glm::vec2(pad.x, pad.y + titleRoom), 22.0f * s,
              {0.04f, 0.08f, 0.13f, 0.92f});
  b.Label(title_, {screen.x * 0.5f, hi.y + pad.y + titleRoom * 0.45f}, 38.0f * s, {0.95f, 0.97f, 1.0f, 1.0f});
  const bool dense = page_ == Page::Controls;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    const bool on = static_cast<int>(i) == selected_;
    const bool waiting = dense && static_cast<int>(i) == rebinding_;
    // Waiting is tested first because the row being rebound is often the selected one too, and its
    // own colour has to win.
    const platform::Color fill = waiting ? platform::Color{0.55f, 0.4f, 0.1f, 0.95f}
                                 : on    ? platform::Color{0.16f, 0.42f, 0.6f, 0.95f}
                                         : platform::Color{0.1f, 0.17f, 0.25f, 0.9f};
    b.RoundRect(it.lo, it.hi, (dense ? 6.0f : 12.0f) * s, fill);
    const float text = (dense ? 17.0f : 24.0f) * s;
    const float y = (it.lo.y + it.hi.y) * 0.5f;
    if (it.value.empty()) {
      b.Label(it.text, {screen.x * 0.5f, y}, text, {1, 1, 1, 1});
    } else {
      b.Label(it.text, {it.lo.x + 16.0f * s, y}, text, {1, 1, 1, 1}, Align::Left);
      b.Label(it.value, {it.hi.x - 16.0f * s, y}, text, {1.0f, 0.85f, 0.4f, 1.0f}, Align::Right);
    }
  }
  // The note, wrapped on words to the panel's width.
  const float noteSize = 15.0f * s;
  // Starts with one empty line, so flush can always look at lines.back().
  std::vector<std::string> lines{""};
  std::string word;
  const float room = hi.x - lo.x;
  auto flush = [&] {
    if (word.empty()) return;
    const std::string tryLine = lines.back().empty() ? word : lines.back() + " " + word;
    // A word wider than the panel still goes on an empty line; without the second test it would
    // leave a blank line above it.
    if (b.TextWidth(tryLine, noteSize) > room && !lines.back().empty()) {
      lines.push_back(word);
    } else {
      lines.back() = tryLine;
    }
    word.clear();
  };
  for (char c : note_) {
    if (c == ' ') {
      flush();
    } else {
      word += c;
    }
  }
  // The note does not end in a space, so its last word is still pending here.
  flush();
  // At scale 1 the first line sits 13 + 9 = 22 pixels under the rows and the next ones 20.25 lower
  // each, while the panel ends 56 + 26 = 82 under them.
  float y = lo.y - pad.y * 0.5f - noteSize * 0.6f;
  for (const std::string& l : lines) {
    b.Label(l, {screen.x * 0.5f, y}, noteSize, {0.8f, 0.86f, 0.92f, 1.0f});
    y -= noteSize * 1.35f;
  }
}

}  // namespace tw::window
