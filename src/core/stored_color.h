#pragma once

#include <string>
#include <string_view>

#include "platform/core/color.h"

namespace tw::platform {
class Preferences;
}

namespace tw::core {

// The stored form of a colour: Base64 of 17 bytes, a type byte 0 (an array of floats) and then
// red, green, blue and alpha as little-endian 32-bit floats, the same on every host.
std::string EncodeStoredColor(const platform::Color& color);
// Reads the colour under key. Absent or unreadable values read as white; a damaged value is
// logged with the key.
platform::Color DecodeStoredColor(std::string_view key, const std::string* stored);
platform::Color ReadStoredColor(const platform::Preferences& prefs, std::string_view key);
void WriteStoredColor(platform::Preferences& prefs, std::string_view key, const platform::Color& color);

}  // namespace tw::core
