#pragma once

#include <SDL2/SDL_scancode.h>

#include <array>
#include <string>
#include <string_view>

namespace tw::platform {
class Preferences;
}

namespace tw::window {

// The actions a keyboard player has, each on one key that the controls screen can change.
enum class KeyAction {
  Forward,
  Back,
  Left,
  Right,
  SwimUp,
  SwimDown,
  Sprint,
  Bite,
  Swipe,
  Roar,
  Growl,
  Eat,
  Stats,
  Count
};

// Which key does what. Keys are kept by their scancode (where the key sits, so a layout change
// moves nothing) and stored in the save store under "Window.Key." and the action's name, as
// SDL names the key ("W", "Left Shift"): the window's own keys, apart from the game's. A stored
// name SDL does not know, or a key another action already has, falls back to the default.
class KeyMap {
 public:
  static constexpr int kCount = static_cast<int>(KeyAction::Count);
  static constexpr std::string_view kPrefix = "Window.Key.";

  KeyMap();  // the defaults

  SDL_Scancode Key(KeyAction a) const { return keys_[static_cast<size_t>(a)]; }
  // Gives the action the key; an action that had it swaps to the action's old key. False (and
  // no change) for keys that are not for actions: Esc, F1, F11, F12 and unknown ones.
  bool Bind(KeyAction a, SDL_Scancode key);
  void ResetToDefaults();
  static bool Reserved(SDL_Scancode key);

  static std::string_view Name(KeyAction a);   // "Bite"
  static std::string_view Label(KeyAction a);  // what the controls screen calls it
  static SDL_Scancode Default(KeyAction a);
  std::string KeyName(KeyAction a) const;  // "Space"

  void Load(const platform::Preferences& store);
  void Save(platform::Preferences& store) const;

 private:
  std::array<SDL_Scancode, kCount> keys_{};
};

}  // namespace tw::window
