#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::window {

// A PNG file of 8-bit RGB or RGBA rows, top row first; empty when the rows do not add up.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);

// Writes through a temporary file and a rename, so a failed write never leaves half a picture
// under the name. False (with a one-line reason) when the image or the path is bad.
bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels, std::string& error);

}  // namespace tw::window
