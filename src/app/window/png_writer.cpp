/*
 * Builds a PNG in memory and writes it to disk. EncodePng checks the sizes, filters the rows one
 * by one into a single buffer, compresses that with zlib and wraps the result in chunks. WritePng
 * encodes before it touches the disk, so a bad picture creates no file, and then goes through a
 * temporary file. Failures come back as an empty vector or as false with a reason, not as
 * exceptions of this code's own.
 */
#include "app/window/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tw::window {
namespace {

// PNG numbers have the high byte first: 300 becomes 0, 0, 1, 44.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// start taken after the length. The type must have at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Each row gets the filter that leaves the smallest differences (the usual rule of thumb), so
// the smooth gradients of the sea compress well.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t size, int bpp, std::vector<uint8_t>& out,
               std::vector<uint8_t>& trial) {
  // Picks the neighbour closest to a + b - c. For 10, 20 and 12 that is 18, so b wins. Ties go to
  // a, then b, as decoders expect; another order would spoil the picture.
  auto paeth = [](int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  long best = -1;
  size_t bestStart = 0;
  // Room for all five filtered versions of the row, each led by its filter number; the caller
  // passes the same vector for each row to reuse its memory.
  trial.assign(5 * (size + 1), 0);
  for (int f = 0; f < 5; ++f) {
    uint8_t* t = trial.data() + static_cast<size_t>(f) * (size + 1);
    t[0] = static_cast<uint8_t>(f);
    long cost = 0;
    for (size_t i = 0; i < size; ++i) {
      const int x = row[i];
      // Goes back a whole pixel, so red is compared with red. Neighbours outside the picture count
      // as 0, as the format demands.
      const int a = i >= static_cast<size_t>(bpp) ? row[i - static_cast<size_t>(bpp)] : 0;
      const int b = above ? above[i] : 0;
      const int c = above && i >= static_cast<size_t>(bpp) ? above[i - static_cast<size_t>(bpp)] : 0;
      const int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
      // The difference wraps at 256: 3 - 5 is stored as 254, and the cost below counts it as 2.
      const auto v = static_cast<uint8_t>(x - pred);
      t[i + 1] = v;
      cost += v < 128 ? v : 256 - v;
    }
    // Strictly smaller, so on a tie the lower filter number stays.
    if (best < 0 || cost < best) {
      best = cost;
      bestStart = static_cast<size_t>(f) * (size + 1);
    }
  }
  out.insert(out.end(), trial.begin() + static_cast<long>(bestStart),
             trial.begin() + static_cast<long>(bestStart + size + 1));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // The exact size is what keeps the row pointers below within the buffer.
  if (pixels.size() != row * static_cast<size_t>(height)) return {};
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  // Eight bits a channel, colour type 6 for RGBA or 2 for RGB, then the standard compression and
  // filter methods and no interlacing.
  header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  Chunk(out, "IHDR", header);
  std::vector<uint8_t> raw;
  std::vector<uint8_t> trial;
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* line = pixels.data() + row * static_cast<size_t>(y);
    // The row above is passed as it was before filtering, which is what a decoder has at that
    // point.
    FilterRow(line, y > 0 ? line - row : nullptr, row, channels, raw, trial);
  }
  // Goes in as the room available and comes back as the bytes used, so the buffer is trimmed
  // afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels, std::string& error) {
  const std::vector<uint8_t> png = EncodePng(width, height, channels, pixels);
  // Bad sizes, a wrong byte count and a failed compression all end here.
  if (png.empty()) {
    error = "the picture has no pixels";
    return false;
  }
  // Next to the target, so the rename stays within one directory and has no data to copy.
  const std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write " + path;
      return false;
    }
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing brings out errors, such as a full disk, that buffered writing has not shown yet.
    // The block's end closes the file before the rename.
    if (!f.flush()) {
      error = "cannot write " + path;
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace tw::window
