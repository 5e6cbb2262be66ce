/*
 * Keeps one scancode per action, filled from a table of defaults that also holds each action's
 * stored name and its label. Load starts from those defaults and binds the stored names over them
 * one action at a time, and Save writes the current names back. Both loading and rebinding go
 * through Bind, which swaps keys instead of overwriting them; as the defaults are all different,
 * no two actions ever come to share a key.
 */
#include "app/window/key_map.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "platform/prefs/preferences.h"

namespace tw::window {
namespace {

struct ActionInfo {
  std::string_view name;
  std::string_view label;
  SDL_Scancode key;
};

// Rows must stand in KeyAction's order, because Info and ResetToDefaults index them by the enum's
// value. The first column is also part of the key in the store, so renaming an action loses what
// was saved for it.
constexpr std::array<ActionInfo, KeyMap::kCount> kActions = {{
    {"Forward", "Swim forward", SDL_SCANCODE_W},
    {"Back", "Swim back", SDL_SCANCODE_S},
    {"Left", "Turn left", SDL_SCANCODE_A},
    {"Right", "Turn right", SDL_SCANCODE_D},
    {"SwimUp", "Swim up", SDL_SCANCODE_R},
    {"SwimDown", "Swim down", SDL_SCANCODE_F},
    {"Sprint", "Sprint (on and off)", SDL_SCANCODE_LSHIFT},
    {"Bite", "Bite", SDL_SCANCODE_SPACE},
    {"Swipe", "Tail swipe", SDL_SCANCODE_Q},
    {"Roar", "Roar", SDL_SCANCODE_1},
    {"Growl", "Growl", SDL_SCANCODE_2},
    {"Eat", "Eat (hold)", SDL_SCANCODE_E},
    {"Stats", "Attributes, skills and buffs", SDL_SCANCODE_TAB},
}};

// The index is capped, so KeyAction::Count (13) gives the Stats row (12) instead of reading past
// the table.
const ActionInfo& Info(KeyAction a) {
  return kActions[std::min(static_cast<size_t>(a), kActions.size() - 1)];
}

}  // namespace

KeyMap::KeyMap() { ResetToDefaults(); }

void KeyMap::ResetToDefaults() {
  for (int i = 0; i < kCount; ++i) keys_[static_cast<size_t>(i)] = kActions[static_cast<size_t>(i)].key;
}

bool KeyMap::Reserved(SDL_Scancode key) {
  return key == SDL_SCANCODE_UNKNOWN || key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_F1 ||
         key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12 || key <= 0 || key >= SDL_NUM_SCANCODES;
}

bool KeyMap::Bind(KeyAction a, SDL_Scancode key) {
  if (Reserved(key) || a >= KeyAction::Count) return false;
  const size_t i = static_cast<size_t>(a);
  // With the defaults, binding Bite to W gives Forward the Space key. Binding an action to the key
  // it already has changes nothing.
  for (SDL_Scancode& other : keys_) {
    if (other == key) other = keys_[i];  // the other action takes this one's old key
  }
  keys_[i] = key;
  return true;
}

std::string_view KeyMap::Name(KeyAction a) { return Info(a).name; }
std::string_view KeyMap::Label(KeyAction a) { return Info(a).label; }
SDL_Scancode KeyMap::Default(KeyAction a) { return Info(a).key; }

std::string KeyMap::KeyName(KeyAction a) const {
  const char* n = SDL_GetScancodeName(Key(a));
  return n && *n ? n : "?";
}

void KeyMap::Load(const platform::Preferences& store) {
  ResetToDefaults();
  for (int i = 0; i < kCount; ++i) {
    const auto a = static_cast<KeyAction>(i);
    const std::string stored = store.GetString(std::string(kPrefix) + std::string(Name(a)));
    if (stored.empty()) continue;
    // A name SDL does not know comes back as SDL_SCANCODE_UNKNOWN, which Reserved refuses below.
    // Only the actions before this one count as having taken a key; a later one may be displaced,
    // so a stored "S" for Forward leaves Back on W until Back's own entry is read.
    const SDL_Scancode key = SDL_GetScancodeFromName(stored.c_str());
    // A key another action already took from the store stays with that action.
    const bool taken = std::find(keys_.begin(), keys_.begin() + i, key) != keys_.begin() + i;
    if (!Reserved(key) && !taken) Bind(a, key);
  }
}

void KeyMap::Save(platform::Preferences& store) const {
  for (int i = 0; i < kCount; ++i) {
    const auto a = static_cast<KeyAction>(i);
    const std::string key = std::string(kPrefix) + std::string(Name(a));
    const std::string name = KeyName(a);
    if (store.GetString(key) != name) store.SetString(key, name);
  }
}

}  // namespace tw::window
