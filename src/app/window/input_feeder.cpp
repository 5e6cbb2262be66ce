/*
 * Translates SDL events into calls on the game's input state. Feed handles one event at a time:
 * positions are converted to drawable pixels with y growing upwards, keys go through KeyFromSdl,
 * and SDL finger ids are swapped for small numbers by FingerOf. The left mouse button also acts as
 * a finger of its own, so touch controls react to a mouse. Held keys, the left button and live
 * fingers are remembered, which lets ReleaseAll end them without their SDL events.
 */
#include "app/window/input_feeder.h"

#include <algorithm>

#include "platform/input/input.h"

namespace tw::window {

// The letter, digit and function key ranges rely on both enumerations being consecutive: SDLK_c is
// 2 past SDLK_a and so becomes A + 2. Unmapped keys give None.
platform::KeyCode InputFeeder::KeyFromSdl(SDL_Keycode key) {
  using platform::KeyCode;
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

void InputFeeder::SetScreen(glm::ivec2 window, glm::ivec2 pixels) {
  // The minimum of 1 keeps FromWindow from dividing by zero when the window has no size.
  window_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
  pixels_ = glm::max(glm::vec2(pixels), glm::vec2(1.0f));
}

// Window and drawable sizes differ on high-density screens. With a window of 800 by 600 and 1600
// by 1200 pixels, the point (100, 50) becomes (200, 1100).
glm::vec2 InputFeeder::FromWindow(float x, float y) const {
  const glm::vec2 p = glm::vec2(x, y) * pixels_ / window_;
  return {p.x, pixels_.y - p.y};
}

// Only a finger going down may create a number; other events for an unknown id get -1. Numbers are
// not handed out again after a finger lifts.
int InputFeeder::FingerOf(SDL_FingerID id, bool create) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  const int finger = nextFinger_++;
  fingers_[id] = finger;
  return finger;
}

// Returns true when the event was dealt with, including those deliberately swallowed, and false
// when it has no meaning here.
bool InputFeeder::Feed(const SDL_Event& e, platform::Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is swallowed so that a held key counts as one press.
      if (e.key.repeat) return true;
      const platform::KeyCode k = KeyFromSdl(e.key.keysym.sym);
      if (k == platform::KeyCode::None) return false;
      const bool down = e.type == SDL_KEYDOWN;
      keysDown_[static_cast<int>(k)] = down;
      if (down)
        input.KeyDown(k);
      else
        input.KeyUp(k);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself arrives too
      const glm::vec2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.PointerMove(p);
      // The mouse finger moves only while the left button is held; plain hovering moves just the
      // pointer.
      if (mouseDown_) input.TouchMove(kMouseFinger, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const glm::vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      if (button < 0) return false;
      input.PointerMove(p);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerButtonDown(button);
        // The flag keeps the mouse finger's downs and ups paired, so an up after ReleaseAll does
        // not end the touch twice.
        if (button == 0 && !mouseDown_) {
          mouseDown_ = true;
          input.TouchDown(kMouseFinger, p);
        }
      } else {
        input.PointerButtonUp(button);
        if (button == 0 && mouseDown_) {
          mouseDown_ = false;
          input.TouchUp(kMouseFinger, p);
        }
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // SDL reports flipped wheels with reversed signs, so multiplying by -1 restores the usual
      // direction.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Wheel(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions come as fractions of the window.
      const glm::vec2 p(e.tfinger.x * pixels_.x, pixels_.y - e.tfinger.y * pixels_.y);
      const int finger = FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      // A move or lift of a finger already dropped by ReleaseAll ends here.
      if (finger < 0) return true;
      if (e.type == SDL_FINGERDOWN) {
        input.TouchDown(finger, p);
      } else if (e.type == SDL_FINGERMOTION) {
        input.TouchMove(finger, p);
      } else {
        input.TouchUp(finger, p);
        // Forgetting the id makes its next touch start with a new number.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    default:
      return false;
  }
}

// Touches are cancelled, not lifted, so the input state can tell an interruption from a real
// release. Clearing the records makes a second call harmless.
void InputFeeder::ReleaseAll(platform::Input& input) {
  for (auto& [key, down] : keysDown_) {
    if (down) input.KeyUp(static_cast<platform::KeyCode>(key));
    down = false;
  }
  if (mouseDown_) {
    mouseDown_ = false;
    input.PointerButtonUp(0);
    input.TouchCancel(kMouseFinger);
  }
  for (const auto& [id, finger] : fingers_) input.TouchCancel(finger);
  fingers_.clear();
}

}  // namespace tw::window
