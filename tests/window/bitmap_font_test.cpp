/*
 * Checks the built-in font at its three stages: text decoded to code points, code points mapped to
 * glyph indices, and glyph rows copied into one atlas. Ink, the number of lit pixels, is the
 * common measure that ties the glyph rows to the atlas.
 */
#include "app/window/bitmap_font.h"

#include <gtest/gtest.h>

namespace tw::window {
namespace {

// Adds up the set bits of the glyph's seven rows; 0 means that nothing would be drawn.
int Ink(int glyph) {
  int n = 0;
  for (int y = 0; y < 7; ++y) n += __builtin_popcount(BitmapFont::Rows(glyph)[y]);
  return n;
}

TEST(BitmapFont, EveryPrintableCharacterHasAGlyph) {
  EXPECT_EQ(BitmapFont::GlyphIndex(U' '), 0);
  EXPECT_EQ(Ink(BitmapFont::GlyphIndex(U' ')), 0);
  for (char32_t c = U'!'; c <= U'_'; ++c)
    EXPECT_GT(Ink(BitmapFont::GlyphIndex(c)), 0) << static_cast<char>(c);
  // Lower case shares the capitals' glyphs, and characters without a glyph fall back to the
  // question mark.
  EXPECT_EQ(BitmapFont::GlyphIndex(U'q'), BitmapFont::GlyphIndex(U'Q'));
  EXPECT_EQ(BitmapFont::GlyphIndex(U'~'), BitmapFont::GlyphIndex(U'?'));
  EXPECT_EQ(BitmapFont::GlyphIndex(U'\u00e9'), BitmapFont::GlyphIndex(U'?'));
  // Letters that look alike are still told apart.
  EXPECT_NE(std::vector<uint8_t>(BitmapFont::Rows(BitmapFont::GlyphIndex(U'O')),
                                 BitmapFont::Rows(BitmapFont::GlyphIndex(U'O')) + 7),
            std::vector<uint8_t>(BitmapFont::Rows(BitmapFont::GlyphIndex(U'0')),
                                 BitmapFont::Rows(BitmapFont::GlyphIndex(U'0')) + 7));
}

TEST(BitmapFont, TheAtlasHoldsTheGlyphsAndASolidTexel) {
  const std::vector<uint8_t> atlas = BitmapFont::Atlas();
  const int width = BitmapFont::kGlyphs * BitmapFont::kCellWidth;
  ASSERT_EQ(atlas.size(), static_cast<size_t>(width * BitmapFont::kCellHeight));
  const int a = BitmapFont::GlyphIndex(U'A');
  int ink = 0;
  for (int y = 0; y < BitmapFont::kCellHeight; ++y) {
    for (int x = 0; x < BitmapFont::kCellWidth; ++x)
      ink += atlas[static_cast<size_t>(y * width + a * 6 + x)] ? 1 : 0;
  }
  // Equal counts mean that the cell's spare rows and columns are blank, so neighbouring glyphs do
  // not bleed in.
  EXPECT_EQ(ink, Ink(a));
  EXPECT_EQ(atlas.back(), 255);
}

TEST(BitmapFont, Utf8CountsOneCharacterPerCodePoint) {
  EXPECT_EQ(BitmapFont::Decode("Hi!").size(), 3u);
  // Five bytes but four characters: the last two bytes form one code point.
  EXPECT_EQ(BitmapFont::Decode("caf\xc3\xa9").size(), 4u);
  EXPECT_EQ(BitmapFont::Decode("\xe2\x9c\x93 ok").size(), 4u);
  EXPECT_EQ(BitmapFont::Decode("\xa9\xa9").size(), 0u);  // stray continuation bytes draw nothing
}

}  // namespace
}  // namespace tw::window
