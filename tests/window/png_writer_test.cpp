/*
 * Checks the PNG encoder and file writer by reading their output back with the tests' own decoder
 * and comparing the pixels byte for byte. Sizes that do not fit the pixel data must give an empty
 * result, and a failed write must leave an earlier file as it was. The file test works in its own
 * temporary folder, cleared before and after.
 */
#include "app/window/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "window/png_reader.h"

namespace tw::window {
namespace {

// With i * 7 alone, the 1024-byte rows of the 256-wide RGBA case would all be equal; the i / 13
// term makes them differ, so swapped rows show.
std::vector<uint8_t> Pattern(int w, int h, int channels) {
  std::vector<uint8_t> p(static_cast<size_t>(w * h * channels));
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 7 + i / 13) & 0xff);
  return p;
}

TEST(PngWriter, PicturesReadBackExactly) {
  struct Case {
    int width, height, channels;
  };
  // The last one spans several stored blocks.
  for (const Case c : {Case{1, 1, 3}, Case{3, 2, 4}, Case{17, 5, 3}, Case{300, 120, 3}, Case{256, 100, 4}}) {
    const std::vector<uint8_t> pixels = Pattern(c.width, c.height, c.channels);
    std::string error;
    const testing::Picture pic = testing::DecodePng(EncodePng(c.width, c.height, c.channels, pixels), error);
    ASSERT_EQ(error, "") << c.width << "x" << c.height;
    EXPECT_EQ(pic.width, c.width);
    EXPECT_EQ(pic.height, c.height);
    EXPECT_EQ(pic.channels, c.channels);
    EXPECT_EQ(pic.pixels, pixels);
  }
}

TEST(PngWriter, RefusesPicturesThatDoNotAddUp) {
  EXPECT_TRUE(EncodePng(0, 4, 3, {}).empty());
  EXPECT_TRUE(EncodePng(2, 2, 3, std::vector<uint8_t>(11)).empty());
  // Eight bytes do fit 2x2x2, so it is the channel count that has to be refused.
  EXPECT_TRUE(EncodePng(2, 2, 2, std::vector<uint8_t>(8)).empty());
  // The product -1 * -1 * 3 matches the 3 bytes given, so only a check of the sign catches this.
  EXPECT_TRUE(EncodePng(-1, -1, 3, std::vector<uint8_t>(3)).empty());
}

TEST(PngWriter, WritesAFileAndLeavesNothingBehindOnFailure) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tw_png_writer_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  const std::string good = (dir / "shot.png").string();
  ASSERT_TRUE(WritePng(good, 4, 4, 3, Pattern(4, 4, 3), error)) << error;
  EXPECT_EQ(testing::ReadPng(good, error).pixels, Pattern(4, 4, 3));
  EXPECT_FALSE(std::filesystem::exists(good + ".part"));

  EXPECT_FALSE(WritePng((dir / "missing" / "shot.png").string(), 4, 4, 3, Pattern(4, 4, 3), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  // A bad picture never replaces a good file.
  EXPECT_FALSE(WritePng(good, 4, 4, 3, {}, error));
  EXPECT_EQ(testing::ReadPng(good, error).pixels, Pattern(4, 4, 3));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::window
