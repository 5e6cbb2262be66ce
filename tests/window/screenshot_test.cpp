#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "window/png_reader.h"
#include "window/virtual_display.h"

namespace tw::window {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
  double Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

Rgb Mean(const testing::Picture& p, int x0, int y0, int x1, int y1) {
  Rgb m;
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
      const uint8_t* px = p.At(x, y);
      m.r += px[0], m.g += px[1], m.b += px[2];
      ++n;
    }
  }
  if (n > 0) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

struct Rect {
  bool follows = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the bottom-left corner
};

struct Played {
  testing::Picture picture;
  std::multimap<std::string, Rect> widgets;
};

// A few seconds of the scripted player in the default sea in a window of that size: the
// picture and where every HUD widget was drawn.
Played Play(const std::string& display, int width, int height, std::string& log) {
  const std::string stem = (std::filesystem::temp_directory_path() /
                            ("tw_window_shot_" + std::to_string(getpid()) + "_" + std::to_string(width)))
                               .string();
  const char* bin = std::getenv("TW_BINARY");
  // The GL driver's own allocations outlive the process; they are not ours to report.
  const std::string command =
      "env DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
      "TIDEWILD_HUD_RECTS=" + stem + ".txt " + std::string(bin ? bin : TW_BINARY_PATH) + " --screenshot " +
      stem + ".png --window " + std::to_string(width) + "x" + std::to_string(height) +
      " --seconds 5 --autopilot --prefs :memory: 2>&1";
  Played run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), out)) log += buf.data();
  const int status = pclose(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  std::string error;
  run.picture = testing::ReadPng(stem + ".png", error);
  std::ifstream rects(stem + ".txt");
  std::string line;
  while (std::getline(rects, line)) {
    std::istringstream in(line);
    std::string name;
    Rect r;
    if (std::getline(in, name, '\t') && in >> r.follows >> r.x0 >> r.y0 >> r.x1 >> r.y1)
      run.widgets.emplace(name, r);
  }
  std::filesystem::remove(stem + ".png");
  std::filesystem::remove(stem + ".txt");
  return run;
}

class WindowLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

// The whole HUD inside the window at every common shape, each group at its own side.
TEST_P(WindowLayout, KeepsTheWholeHudInsideTheWindowWithEachGroupAtItsSide) {
  if (!testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
  const auto [width, height] = GetParam();
  testing::VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.Start(error)) << error;
  std::string log;
  const Played run = Play(display.Name(), width, height, log);
  ASSERT_EQ(run.picture.width, width) << log;
  ASSERT_EQ(run.picture.height, height);
  ASSERT_EQ(run.widgets.count("screen"), 1u) << log;

  int checked = 0;
  for (const auto& [name, r] : run.widgets) {
    if (name == "screen" || name == "player" || r.follows) continue;
    ++checked;
    EXPECT_GE(r.x0, -0.5) << name;
    EXPECT_GE(r.y0, -0.5) << name;
    EXPECT_LE(r.x1, width + 0.5) << name;
    EXPECT_LE(r.y1, height + 0.5) << name;
  }
  EXPECT_GT(checked, 15);

  // The bars keep to the top-left corner, the attack buttons to the bottom right, the stick to
  // the bottom left, the announcements to the middle: within a fifth of the screen of them.
  const double scale = std::min(width / 1280.0, height / 720.0);
  auto find = [&](const char* name) {
    auto it = run.widgets.find(name);
    EXPECT_NE(it, run.widgets.end()) << name;
    return it != run.widgets.end() ? it->second : Rect{};
  };
  const Rect health = find("HealthSlider");
  EXPECT_LT(health.x0, 40 * scale);
  EXPECT_GT(health.y1, height - 40 * scale);
  const Rect bite = find("BiteButton");
  EXPECT_GT(bite.x1, width - 80 * scale);
  EXPECT_LT(bite.y0, 80 * scale);
  const Rect stick = find("MoveStick");
  EXPECT_LT(stick.x0, 20 * scale);
  EXPECT_LT(stick.y0, 20 * scale);
  const Rect announce = find("AnnouncementLabel");
  EXPECT_NEAR((announce.x0 + announce.x1) / 2, width / 2.0, 2.0);

  // What was drawn is there: the health bar's fill is warm against the sea beside it.
  const testing::Picture& pic = run.picture;
  const int top = height - static_cast<int>(health.y1);
  const int bottom = height - static_cast<int>(health.y0);
  const int mid = static_cast<int>((health.x0 + health.x1) / 2);
  const Rgb bar = Mean(pic, static_cast<int>(health.x0) + 2, top + 2, mid, bottom - 2);
  const Rgb beside =
      Mean(pic, static_cast<int>(health.x1) + 20, top, static_cast<int>(health.x1) + 120, bottom);
  EXPECT_GT(bar.Distance(beside), 40.0);
  EXPECT_GT(bar.r, bar.b);

  // Not blank, and above and below the horizon differ.
  const Rgb all = Mean(pic, 0, 0, pic.width, pic.height);
  double spread = 0.0;
  int n = 0;
  for (int y = 0; y < pic.height; y += 8) {
    for (int x = 0; x < pic.width; x += 8, ++n) {
      const uint8_t* px = pic.At(x, y);
      spread += Rgb{double(px[0]), double(px[1]), double(px[2])}.Distance(all);
    }
  }
  EXPECT_GT(spread / n, 6.0);
  const Rgb up = Mean(pic, width / 3, height / 10, width * 2 / 3, height / 4);
  const Rgb down = Mean(pic, width / 3, height * 9 / 10, width * 2 / 3, height);
  EXPECT_GT(up.Distance(down), 25.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1280, 800}, std::pair{800, 600},
                                           std::pair{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tw::window
