#include "window/png_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace tw::window::testing {
namespace {

uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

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
  for (size_t pos = 8; pos + 12 <= f.size() && !ended;) {
    const uint32_t length = Get32(&f[pos]);
    if (pos + 12 + length > f.size()) break;
    const std::string type(reinterpret_cast<const char*>(&f[pos + 4]), 4);
    const uint8_t* data = &f[pos + 8];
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
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size() || (z[p] & 0x06) != 0) {
      error = "not stored deflate blocks";
      return pic;
    }
    last = z[p] & 1;
    const size_t n = z[p + 1] | (z[p + 2] << 8);
    if (((z[p + 3] | (z[p + 4] << 8)) ^ 0xffff) != n || p + 5 + n > z.size()) {
      error = "bad stored block";
      return pic;
    }
    raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5), z.begin() + static_cast<long>(p + 5 + n));
    p += 5 + n;
  }
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  if (p + 4 > z.size() || Get32(&z[p]) != ((b << 16) | a)) {
    error = "bad Adler-32";
    return pic;
  }
  const size_t row = static_cast<size_t>(pic.width) * static_cast<size_t>(pic.channels);
  if (raw.size() != (row + 1) * static_cast<size_t>(pic.height)) {
    error = "wrong amount of image data";
    return pic;
  }
  for (int y = 0; y < pic.height; ++y) {
    const auto begin = raw.begin() + static_cast<long>((row + 1) * static_cast<size_t>(y));
    if (*begin != 0) {
      error = "filtered row";
      return pic;
    }
    pic.pixels.insert(pic.pixels.end(), begin + 1, begin + 1 + static_cast<long>(row));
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
