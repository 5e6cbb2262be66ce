#include "app/window/key_map.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/memory_preferences.h"

namespace tw::window {
namespace {

std::set<SDL_Scancode> KeysOf(const KeyMap& m) {
  std::set<SDL_Scancode> keys;
  for (int i = 0; i < KeyMap::kCount; ++i) keys.insert(m.Key(static_cast<KeyAction>(i)));
  return keys;
}

TEST(KeyMap, EveryActionHasAKeyOfItsOwnAndASwapKeepsItSo) {
  KeyMap m;
  EXPECT_EQ(KeysOf(m).size(), static_cast<size_t>(KeyMap::kCount));
  EXPECT_EQ(m.Key(KeyAction::Bite), SDL_SCANCODE_SPACE);
  EXPECT_EQ(m.Key(KeyAction::SwimUp), SDL_SCANCODE_R);
  // Bite takes Q from the tail swipe, which gets Space.
  EXPECT_TRUE(m.Bind(KeyAction::Bite, SDL_SCANCODE_Q));
  EXPECT_EQ(m.Key(KeyAction::Bite), SDL_SCANCODE_Q);
  EXPECT_EQ(m.Key(KeyAction::Swipe), SDL_SCANCODE_SPACE);
  EXPECT_EQ(KeysOf(m).size(), static_cast<size_t>(KeyMap::kCount));
  // The window's own keys are not for actions.
  for (SDL_Scancode k :
       {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F1, SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_UNKNOWN}) {
    EXPECT_FALSE(m.Bind(KeyAction::Eat, k));
  }
  EXPECT_EQ(m.Key(KeyAction::Eat), SDL_SCANCODE_E);
}

TEST(KeyMap, RebindingsSurviveTheStoreAndBadEntriesFallBackToTheDefaults) {
  platform::MemoryPreferences store;
  KeyMap m;
  m.Bind(KeyAction::Bite, SDL_SCANCODE_J);
  m.Bind(KeyAction::Sprint, SDL_SCANCODE_RSHIFT);
  m.Save(store);
  EXPECT_EQ(store.GetString("Window.Key.Bite"), "J");
  EXPECT_EQ(store.GetString("Window.Key.Sprint"), "Right Shift");
  KeyMap loaded;
  loaded.Load(store);
  for (int i = 0; i < KeyMap::kCount; ++i) {
    EXPECT_EQ(loaded.Key(static_cast<KeyAction>(i)), m.Key(static_cast<KeyAction>(i))) << i;
  }

  // Broken or hand-edited entries: an unknown name, a reserved key, a key stored twice.
  store.SetString("Window.Key.Bite", "NoSuchKey");
  store.SetString("Window.Key.Eat", "Escape");
  store.SetString("Window.Key.Roar", "W");  // Forward, first in the map, keeps W
  store.SetInt("Window.Key.Growl", 7);      // of another type: reads as absent
  loaded.Load(store);
  EXPECT_EQ(loaded.Key(KeyAction::Bite), SDL_SCANCODE_SPACE);
  EXPECT_EQ(loaded.Key(KeyAction::Eat), SDL_SCANCODE_E);
  EXPECT_EQ(loaded.Key(KeyAction::Forward), SDL_SCANCODE_W);
  EXPECT_EQ(loaded.Key(KeyAction::Roar), SDL_SCANCODE_1);
  EXPECT_EQ(loaded.Key(KeyAction::Growl), SDL_SCANCODE_2);
  EXPECT_EQ(KeysOf(loaded).size(), static_cast<size_t>(KeyMap::kCount));
}

}  // namespace
}  // namespace tw::window
