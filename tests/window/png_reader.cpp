/*
 * Turns the bytes of a PNG into rows of pixels that tests can compare. A walk over the chunks
 * gathers the size, the channel count and the compressed data; zlib then unpacks that data, and a
 * last pass undoes the row filters. A failure sets the error and returns at once, so the picture
 * may come back half filled and callers have to look at the error first.
 */
#include "window/png_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tw::window::testing {
namespace {

uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// CRC-32 in its reflected form, worked bit by bit without a table.
uint32_t Crc(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xffffffffu;
}

}  // namespace

Picture DecodePng(const std::vector<uint8_t>& f, std::string& error) {
  Picture pic;
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (f.size() < 8 || std::memcmp(f.data(), kSignature, 8) != 0) {
    error = "no PNG signature";
    return pic;
  }
  std::vector<uint8_t> z;
  bool ended = false;
  // An empty chunk still takes 12 bytes: length, type and CRC, four each.
  for (size_t pos = 8; pos + 12 <= f.size() && !ended;) {
    const uint32_t length = Get32(&f[pos]);
    // A chunk that runs past the end of the file leaves ended false, which is reported below as
    // incomplete.
    if (pos + 12 + length > f.size()) break;
    const std::string type(reinterpret_cast<const char*>(&f[pos + 4]), 4);
    const uint8_t* data = &f[pos + 8];
    // The CRC covers the type and the data but not the length field, hence length + 4 from the
    // type on.
    if (Crc(&f[pos + 4], length + 4) != Get32(data + length)) {
      error = "bad CRC in " + type;
      return pic;
    }
    if (type == "IHDR") {
      pic.width = static_cast<int>(Get32(data));
      pic.height = static_cast<int>(Get32(data + 4));
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6)) {
        error = "not 8-bit RGB or RGBA";
        return pic;
      }
      pic.channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The pieces form one zlib stream and can only be unpacked once joined in file order.
      z.insert(z.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + length;
  }
  if (!ended || pic.channels == 0 || z.size() < 6) {
    error = "incomplete PNG";
    return pic;
  }
  const size_t row = static_cast<size_t>(pic.width) * static_cast<size_t>(pic.channels);
  // One filter byte precedes each row: 3x2 RGBA has row = 12 and rawSize = 26.
  uLongf rawSize = static_cast<uLongf>((row + 1) * static_cast<size_t>(pic.height));
  // With the spare byte, data one byte too long still unpacks and is then caught by got !=
  // rawSize.
  std::vector<uint8_t> raw(rawSize + 1);
  uLongf got = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &got, z.data(), static_cast<uLong>(z.size())) != Z_OK || got != rawSize) {
    error = "bad image data";
    return pic;
  }
  raw.resize(got);
  const size_t bpp = static_cast<size_t>(pic.channels);
  pic.pixels.assign(row * static_cast<size_t>(pic.height), 0);
  for (size_t y = 0; y < static_cast<size_t>(pic.height); ++y) {
    const uint8_t filter = raw[(row + 1) * y];
    const uint8_t* in = &raw[(row + 1) * y + 1];
    uint8_t* out = &pic.pixels[row * y];
    const uint8_t* up = y > 0 ? out - row : nullptr;
    for (size_t i = 0; i < row; ++i) {
      // The neighbours are the same channel one pixel to the left, above, and above left, taken
      // from finished output; outside the picture they count as 0.
      const int a = i >= bpp ? out[i - bpp] : 0;
      const int b = up ? up[i] : 0;
      const int c = up && i >= bpp ? up[i - bpp] : 0;
      int pred = 0;
      switch (filter) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = b;
          break;
        case 3:
          pred = (a + b) / 2;
          break;
        case 4: {
          // Picks the neighbour nearest to a + b - c, ties going to a, then b. For a = 10, b = 20,
          // c = 12, p is 18 and the distances are 8, 2 and 6, so b is used.
          const int p = a + b - c;
          const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          error = "unknown row filter";
          return pic;
      }
      // The sum wraps at 256: 250 + 10 is stored as 4.
      out[i] = static_cast<uint8_t>(in[i] + pred);
    }
  }
  error.clear();
  return pic;
}

Picture ReadPng(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return {};
  }
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePng(file, error);
}

}  // namespace tw::window::testing
