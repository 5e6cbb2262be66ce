/*
 * Turns characters into coverage pictures packed in one square page and answers the measurements
 * that text layout needs. Open must succeed before there are pictures or non-zero measurements.
 * Find looks a glyph up by character, size and outline; on a miss Make rasterises it with the
 * handle from Font, trims it, lets Pack choose its place and copies its alpha into the page. Clear
 * resets page, packing state and glyph table together, so no entry outlives its texels.
 */
#include "app/window/text_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <tuple>

namespace tw::window {
namespace {

constexpr std::array<const char*, 3> kFontPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};
constexpr int kSolid = 4;  // the solid block in the top-left corner

// The outline grows with the text but is at least one pixel: size 24 gives 2, size 36 gives 3, and
// size 6 gives 0.5, which rounds to 1.
int OutlineFor(int size) {
  return std::max(1, static_cast<int>(std::lround(size * TextAtlas::kOutline / 24.0)));
}

}  // namespace

TextAtlas::TextAtlas() { Clear(); }

TextAtlas::~TextAtlas() {
  // The handles belong to the font library, so they are closed before it is shut down.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

bool TextAtlas::Open(std::string& error, const std::string& path) {
  std::vector<std::string> candidates;
  if (!path.empty()) candidates.push_back(path);
  // A given path is only tried first: if it is no regular file, the built-in ones still get their
  // turn.
  candidates.insert(candidates.end(), kFontPaths.begin(), kFontPaths.end());
  std::string found;
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(c, ec)) {
      found = c;
      break;
    }
  }
  if (found.empty()) {
    error = "no DejaVu font (the package fonts-dejavu-core installs it)";
    return false;
  }
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("the font library did not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  fontPath_ = found;
  // Loading one size proves that the file really is a font. On failure the path is emptied again,
  // because IsOpen, Font and Find take a non-empty path to mean a usable font.
  if (!Font(24, false)) {
    error = "cannot read the font " + found + ": " + TTF_GetError();
    fontPath_.clear();
    return false;
  }
  Clear();
  return true;
}

int TextAtlas::SizeFor(float pixels) {
  // Rounding a NaN or an infinity to an integer has no defined result, so those get a fixed size.
  if (!std::isfinite(pixels)) return 8;
  return std::clamp(static_cast<int>(std::lround(pixels)), 6, 160);
}

// Handles are kept per size and outline. The outline is a setting of the handle itself, so fill
// and outline need separate ones, and measuring with the plain handle stays unaffected.
_TTF_Font* TextAtlas::Font(int size, bool outline) {
  if (fontPath_.empty()) return nullptr;
  const auto key = std::make_pair(size, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
  if (f) {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline) TTF_SetFontOutline(f, OutlineFor(size));
  }
  fonts_[key] = f;
  return f;
}

float TextAtlas::Ascent(int size) {
  TTF_Font* f = Font(size, false);
  return f ? static_cast<float>(TTF_FontAscent(f)) : 0.0f;
}

float TextAtlas::LineHeight(int size) {
  TTF_Font* f = Font(size, false);
  return f ? static_cast<float>(TTF_FontHeight(f)) : 0.0f;
}

float TextAtlas::Advance(char32_t c, int size) {
  TTF_Font* f = Font(size, false);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0)
    return 0.0f;
  return static_cast<float>(advance);
}

float TextAtlas::Width(std::string_view utf8, int size) {
  float w = 0.0f;
  // The width is the plain sum of advances, without kerning; a malformed byte counts as a question
  // mark, as Decode returns it.
  for (char32_t c : Decode(utf8)) w += Advance(c, size);
  return w;
}

void TextAtlas::Clear() {
  texels_.assign(static_cast<size_t>(kSize) * kSize, 0);
  for (int y = 0; y < kSolid; ++y) {
    for (int x = 0; x < kSolid; ++x) texels_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = 255;
  }
  glyphs_.clear();
  // The first shelf starts beside the solid block, one texel clear of it, and is at least as tall,
  // so neither this shelf nor the next can overwrite it.
  pen_ = {kSolid + 1, 0};
  shelfHeight_ = kSolid;
  dirty_ = true;
}

// Fills the page in shelves from left to right, with a one-texel gap after each picture. With the
// pen at x 1000, a picture 30 wide would need 1031 texels, so it opens a new shelf below the
// tallest picture of the current one. False means too big for the page or no room left below.
bool TextAtlas::Pack(int w, int h, glm::ivec2& at) {
  if (w + 1 > kSize || h + 1 > kSize) return false;
  if (pen_.x + w + 1 > kSize) {
    pen_ = {0, pen_.y + shelfHeight_ + 1};
    shelfHeight_ = 0;
  }
  if (pen_.y + h + 1 > kSize) return false;
  at = pen_;
  pen_.x += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const TextAtlas::Entry& TextAtlas::Make(char32_t c, int size, bool outline) {
  const auto key = std::make_tuple(c, size, outline);
  TTF_Font* f = Font(size, outline);
  SDL_Surface* s = nullptr;
  if (f && c > U' ') {
    if (SDL_Surface* raw =
            TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255})) {
      // This format fixes the byte order as R, G, B, A on any machine, which is why the coverage
      // can be read as the fourth byte of a pixel.
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  // Only the inked part of the line box is kept: smaller quads to fill, more glyphs a page.
  glm::ivec2 inkLo(0), inkHi(0);
  if (s) {
    SDL_LockSurface(s);
    // The bounds start inside out, so a picture without any ink leaves them that way and is
    // dropped below. The high bound is exclusive.
    inkLo = {s->w, s->h};
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        if (row[x * 4 + 3] == 0) continue;
        inkLo = glm::min(inkLo, glm::ivec2(x, y));
        inkHi = glm::max(inkHi, glm::ivec2(x + 1, y + 1));
      }
    }
    SDL_UnlockSurface(s);
    if (inkHi.x <= inkLo.x || inkHi.y <= inkLo.y) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
  }
  const glm::ivec2 ink = inkHi - inkLo;
  glm::ivec2 at(0);
  bool placed = s && Pack(ink.x, ink.y, at);
  if (s && !placed) {
    // Full: start over; the glyphs still wanted are made again as they are asked for.
    Clear();
    placed = Pack(ink.x, ink.y, at);
  }
  // The slot is taken only after a possible Clear, which would have destroyed it. A character
  // without a picture keeps its empty entry, so it is not rasterised at each request.
  Entry& slot = glyphs_[key];
  if (!placed) {
    if (s) SDL_FreeSurface(s);
    return slot;
  }
  SDL_LockSurface(s);
  for (int y = 0; y < ink.y; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y + inkLo.y) * s->pitch;
    for (int x = 0; x < ink.x; ++x) {
      texels_[static_cast<size_t>(at.y + y) * kSize + static_cast<size_t>(at.x + x)] =
          row[(x + inkLo.x) * 4 + 3];
    }
  }
  SDL_UnlockSurface(s);
  dirty_ = true;
  // The picture was a whole line box, its top the ascent above the baseline (an outlined one
  // bigger by the outline on every side); the kept part starts inkLo into it.
  const float grow = outline ? static_cast<float>(OutlineFor(size)) : 0.0f;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // The advance comes from the plain font for the outline too, so both pictures of a character
  // move the pen equally.
  TTF_GlyphMetrics32(Font(size, false), static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
  slot.hasPicture = true;
  slot.glyph.uv0 = glm::vec2(at) / static_cast<float>(kSize);
  slot.glyph.uv1 = glm::vec2(at + ink) / static_cast<float>(kSize);
  slot.glyph.size = glm::vec2(ink);
  // With an ascent of 22, an outline of 2 and ink starting at (1, 6), the picture's left is 1 - 2
  // = -1 and its top 22 + 2 - 6 = 18 above the baseline.
  slot.glyph.offset = {static_cast<float>(inkLo.x) - grow, Ascent(size) + grow - static_cast<float>(inkLo.y)};
  slot.glyph.advance = static_cast<float>(advance);
  SDL_FreeSurface(s);
  return slot;
}

// The pointer leads into the glyph table and is good only until a later miss fills the page and
// clears it.
const TextAtlas::Glyph* TextAtlas::Find(char32_t c, int size, bool outline) {
  if (fontPath_.empty()) return nullptr;
  auto it = glyphs_.find({c, size, outline});
  const Entry& e = it != glyphs_.end() ? it->second : Make(c, size, outline);
  return e.hasPicture ? &e.glyph : nullptr;
}

std::vector<char32_t> TextAtlas::Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the text
    // costs one byte and yields a question mark.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For C3
    // A9, C3 leaves 3, and 3 shifted by 6 with 0x29 added is U+00E9.
    char32_t c = extra == 0 ? b : b & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xc0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3f);
    }
    out.push_back(ok ? c : U'?');
    // After a bad continuation byte only the lead is skipped, so a valid character starting inside
    // the broken sequence is still read.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace tw::window
