#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "window/png_reader.h"
#include "window/virtual_display.h"

namespace tw::window {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
  double Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
  double Luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

Rgb Mean(const testing::Picture& p, int x0, int y0, int x1, int y1) {
  Rgb m;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* px = p.At(x, y);
      m.r += px[0], m.g += px[1], m.b += px[2];
      ++n;
    }
  }
  m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// A few seconds of the scripted player in the default sea, then the picture.
TEST(WindowScreenshot, ShowsTheSeaAndTheHud) {
  if (!testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
  testing::VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.Start(error)) << error;

  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("tw_window_shot_" + std::to_string(getpid()) + ".png");
  const char* bin = std::getenv("TW_BINARY");
  // The GL driver's own allocations outlive the process; they are not ours to report.
  const std::string command = "env DISPLAY=" + display.Name() +
                              " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(bin ? bin : TW_BINARY_PATH) + " --screenshot " + shot.string() +
                              " --seconds 5 --autopilot --prefs :memory: 2>&1";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string log;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), out)) log += buf.data();
  const int status = pclose(out);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  const testing::Picture pic = testing::ReadPng(shot.string(), error);
  std::filesystem::remove(shot);
  ASSERT_EQ(error, "") << log;
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // Not blank: the picture varies.
  const Rgb all = Mean(pic, 0, 0, pic.width, pic.height);
  double spread = 0.0;
  for (int y = 0; y < pic.height; y += 8) {
    for (int x = 0; x < pic.width; x += 8) {
      const uint8_t* px = pic.At(x, y);
      spread += Rgb{double(px[0]), double(px[1]), double(px[2])}.Distance(all);
    }
  }
  EXPECT_GT(spread / ((pic.width / 8) * (pic.height / 8)), 6.0);

  // Above and below the horizon look different (right of the HUD's bars, above its centre).
  const Rgb up = Mean(pic, 400, 60, 1200, 200);
  const Rgb down = Mean(pic, 100, 640, 500, 715);
  EXPECT_GT(up.Distance(down), 25.0) << "up " << up.r << "," << up.g << "," << up.b << " down " << down.r
                                     << "," << down.g << "," << down.b;

  // The health slider: centred at (120, 700) of the 1280×720 layout, 200×18, with y up, so
  // pixels 20..219 across and 11..28 down.
  const Rgb bar = Mean(pic, 24, 15, 216, 25);
  const Rgb beside = Mean(pic, 240, 15, 400, 25);
  EXPECT_GT(bar.Distance(beside), 40.0);
  const Rgb frameLeft = Mean(pic, 20, 12, 22, 28);
  const Rgb outsideLeft = Mean(pic, 14, 12, 19, 28);
  EXPECT_LT(frameLeft.Luma(), 40.0);
  EXPECT_GT(outsideLeft.Distance(frameLeft), 30.0);
  const Rgb frameTop = Mean(pic, 30, 11, 210, 13);
  const Rgb aboveTop = Mean(pic, 30, 4, 210, 9);
  EXPECT_LT(frameTop.Luma(), 40.0);
  EXPECT_GT(aboveTop.Distance(frameTop), 30.0);
}

}  // namespace
}  // namespace tw::window
