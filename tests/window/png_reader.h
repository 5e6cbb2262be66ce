#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::window::testing {

// A decoded picture: RGB(A) rows, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;

  const uint8_t* At(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                               static_cast<size_t>(channels);
  }
};

// Reads 8-bit RGB or RGBA PNG files (the kinds the game writes), undoing every row filter;
// checks every chunk's CRC. Empty error on success.
Picture DecodePng(const std::vector<uint8_t>& file, std::string& error);
Picture ReadPng(const std::string& path, std::string& error);

}  // namespace tw::window::testing
