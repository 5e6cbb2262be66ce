#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tw::window {

// The HUD's built-in font: 5×7 capitals, digits and punctuation in 6×8 cells, drawn from a
// small table in code (no font files). Small letters are drawn as capitals; anything else
// as "?".
class BitmapFont {
 public:
  static constexpr int kCellWidth = 6;
  static constexpr int kCellHeight = 8;
  static constexpr int kGlyphs = 64;  // ' ' .. '_'

  // The cell of a character, 0 .. kGlyphs-1.
  static int GlyphIndex(char32_t c);
  // Row 0 is the top row; bit 4 is the leftmost pixel.
  static const uint8_t* Rows(int glyph);
  // The atlas as one row of cells, kGlyphs·kCellWidth × kCellHeight, one byte per pixel (0 or
  // 255), top row first; the last cell's bottom-right pixel is set, for solid quads.
  static std::vector<uint8_t> Atlas();
  // Characters of UTF-8 text (a multi-byte character counts one).
  static std::vector<char32_t> Decode(std::string_view utf8);
};

}  // namespace tw::window
