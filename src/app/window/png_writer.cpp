/*
 * Encodes pixel rows as a PNG in memory with libpng's simplified API and puts the result on disk.
 * WritePng takes an empty result from EncodePng as failure, before it touches any file.
 */
#include "app/window/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tw::window {

std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
  // Widened before multiplying, so large pictures do not overflow int.
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (pixels.size() != row * static_cast<size_t>(height)) return {};
  png_image image{};
  // libpng checks the version, and the zeroed struct gives it the null opaque pointer it expects.
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  // A row stride of 0 tells libpng the rows are tightly packed, which the size check above has
  // established.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) || size == 0) {
    png_image_free(&image);
    return {};
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  // The second call stores the number of bytes really written in size.
  out.resize(size);
  return out;
}

bool WritePng(const std::string& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels, std::string& error) {
  const std::vector<uint8_t> png = EncodePng(width, height, channels, pixels);
  if (png.empty()) {
    error = "the picture has no pixels";
    return false;
  }
  // Next to the target, so the rename stays within one directory.
  const std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write " + path;
      return false;
    }
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Stream errors stick, so this test also catches a failed write above. The enclosing block
    // closes the file before it is renamed.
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
