#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

struct _TTF_Font;

namespace tw::window {

// The HUD's text: glyphs of a DejaVu font rasterised by SDL2_ttf at the sizes asked for, each
// with a dark outline of its own, packed into one coverage atlas (one byte a texel) that the
// HUD draws from. Glyphs are made on first use; a full atlas starts over. The atlas's first
// texels are solid, for the shapes drawn with the same texture.
class TextAtlas {
 public:
  static constexpr int kSize = 1024;

  // A glyph's place in the atlas and where it goes from the pen: left and top of its picture
  // from the pen on the baseline (y up), its size and the advance, in pixels.
  struct Glyph {
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    float advance = 0.0f;
  };

  TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;
  ~TextAtlas();

  // Opens the font (the first of the usual DejaVu paths that exists, or `path`); false with a
  // reason when there is none: the HUD then draws no text.
  bool Open(std::string& error, const std::string& path = "");
  bool IsOpen() const { return !fontPath_.empty(); }

  // The pixel size text of `pixels` is drawn at (whole pixels, within a sane range).
  static int SizeFor(float pixels);
  // Width in pixels of a line of text at that size; 0 without a font.
  float Width(std::string_view utf8, int size);
  float Advance(char32_t c, int size);
  // Ascent above the baseline and the line's height at a size.
  float Ascent(int size);
  float LineHeight(int size);
  // The fill or the outline of one character; nullptr when it has no picture (a space).
  const Glyph* Find(char32_t c, int size, bool outline);

  // Texels: kSize × kSize bytes, top row first; Dirty says they changed since MarkClean.
  const std::vector<uint8_t>& Texels() const { return texels_; }
  bool Dirty() const { return dirty_; }
  void MarkClean() { dirty_ = false; }
  // Where a solid texel is, for plain shapes.
  static glm::vec2 SolidUv() { return glm::vec2(1.0f) / static_cast<float>(kSize); }

  static std::vector<char32_t> Decode(std::string_view utf8);
  static constexpr int kOutline = 2;  // pixels of outline round each glyph at size 24

 private:
  struct Entry {
    bool hasPicture = false;
    Glyph glyph;
  };
  _TTF_Font* Font(int size, bool outline);
  const Entry& Make(char32_t c, int size, bool outline);
  bool Pack(int w, int h, glm::ivec2& at);
  void Clear();

  std::string fontPath_;
  std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
  std::map<std::tuple<char32_t, int, bool>, Entry> glyphs_;
  std::vector<uint8_t> texels_;
  glm::ivec2 pen_{0};
  int shelfHeight_ = 0;
  bool dirty_ = true;
  bool ttfStarted_ = false;
};

}  // namespace tw::window
