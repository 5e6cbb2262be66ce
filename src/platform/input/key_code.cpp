/*
 * Maps key codes to names and back through one table indexed by the enum's value.
 */
#include "platform/input/key_code.h"

#include <array>

namespace tw::platform {
namespace {

// The order must match KeyCode, since position is the only link between them. A surplus name
// doesn't compile, but a forgotten one shifts those after it.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "Escape",    "Return",     "Space",       "Tab",
    "Backspace",  "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",     "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12"};

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  // Starts past None, which is the answer for no match anyway; the comparison is exact, so case
  // counts.
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  // Count and values outside the enum fall back to None's name.
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace tw::platform
