/*
 * Paints small UI scenes into a PaintBatch and judges the HudPainter by the vertices and widget
 * rectangles that come out, so no window is needed. The fixture holds one HUD panel with a
 * half-full slider; tests change it, or switch it off to have the batch to themselves, and then
 * call Paint again. Expected numbers are worked out from the widgets' centre positions and sizes.
 */
#include "app/window/hud_painter.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/window/text_atlas.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace tw::window {
namespace {

// Starts inside out, so the first vertex sets both corners. With a count of 0 the corners mean
// nothing, which is why tests on text check the count first.
struct Bounds {
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  int count = 0;
};

// Bounds of the vertices that keep accepts, which lets a test measure one colour or one kind of
// vertex out of the whole batch.
template <class Keep>
Bounds Of(const std::vector<HudVertex>& v, Keep keep) {
  Bounds b;
  for (const HudVertex& x : v) {
    if (!keep(x)) continue;
    b.lo = glm::min(b.lo, glm::vec2(x.x, x.y));
    b.hi = glm::max(b.hi, glm::vec2(x.x, x.y));
    ++b.count;
  }
  return b;
}

class HudPainterTest : public ::testing::Test {
 protected:
  HudPainterTest() {
    hud = &scene.CreateObject("HUD");
    panel = &hud->AddComponent<platform::UIPanel>();
    platform::GameObject& s = scene.CreateObject("HealthSlider", &hud->transform);
    s.transform.SetPosition({120, 700, 0});
    slider = &s.AddComponent<platform::UISlider>();
    slider->size = {200, 18};
    slider->SetValue(0.5f);
  }
  // The screen size is set before painting because the layout scales by it, and the batch is
  // cleared so that it holds this paint alone.
  void Paint(glm::vec2 screen) {
    platform::UISystem::Of(scene).screenSize = screen;
    batch.Clear();
    painter.Paint(scene, {}, batch);
  }
  platform::Scene scene{3};
  platform::GameObject* hud = nullptr;
  platform::UIPanel* panel = nullptr;
  platform::UISlider* slider = nullptr;
  // Declared before the batch, which keeps a pointer to it.
  TextAtlas text;
  PaintBatch batch{&text};
  HudPainter painter;
};

TEST_F(HudPainterTest, ASliderLandsWhereTheLayoutPutsItOnScreensOfAnyShape) {
  struct Case {
    glm::vec2 screen, lo, hi;
  };
  // The scale is the smaller of width / 1280 and height / 720, measured from the origin. At
  // 1920x360 that is min(1.5, 0.5) = 0.5: the centre (120, 700) goes to (60, 350) and the size
  // 200x18 to 100x9, giving x from 10 to 110 and y from 345.5 to 354.5. The narrow 640x720 screen
  // ends at the same 0.5.
  for (const Case c :
       {Case{{1280, 720}, {20, 691}, {220, 709}}, Case{{2560, 1440}, {40, 1382}, {440, 1418}},
        Case{{1920, 360}, {10, 345.5f}, {110, 354.5f}}, Case{{640, 720}, {10, 345.5f}, {110, 354.5f}}}) {
    Paint(c.screen);
    ASSERT_EQ(painter.Drawn().size(), 1u);
    const HudPainter::DrawnWidget& d = painter.Drawn()[0];
    EXPECT_EQ(d.name, "HealthSlider");
    EXPECT_NEAR(d.lo.x, c.lo.x, 1e-3f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(d.lo.y, c.lo.y, 1e-3f);
    EXPECT_NEAR(d.hi.x, c.hi.x, 1e-3f);
    EXPECT_NEAR(d.hi.y, c.hi.y, 1e-3f);
  }
}

TEST_F(HudPainterTest, TheBarFollowsTheValue) {
  const platform::Color bar = HudPainter::BarColor(*slider);
  // The right edge of the opaque vertices in exactly the bar's colour. If none match, the result
  // stays at -1e9 and the comparison fails.
  auto barRight = [&] {
    Paint({1280, 720});
    return Of(batch.Vertices(),
              [&](const HudVertex& v) { return v.a == 1.0f && v.r == bar.r && v.g == bar.g && v.b == bar.b; })
        .hi.x;
  };
  // The track runs from x = 20 and is 200 wide, so a value of 0.25 ends at 20 + 50 = 70.
  for (const auto& [value, right] : {std::pair{1.0f, 220.0f}, {0.5f, 120.0f}, {0.25f, 70.0f}}) {
    slider->SetValue(value);
    EXPECT_NEAR(barRight(), right, 1e-3f) << value;
  }
}

TEST_F(HudPainterTest, HiddenAndTransparentPanelsDrawNothing) {
  Paint({1280, 720});
  EXPECT_GT(batch.Vertices().size(), 0u);
  panel->Hide();
  Paint({1280, 720});
  EXPECT_EQ(batch.Vertices().size(), 0u);
  panel->Show();
  panel->SetAlpha(0.0f);
  Paint({1280, 720});
  EXPECT_EQ(batch.Vertices().size(), 0u);
  panel->SetAlpha(0.5f);
  Paint({1280, 720});
  ASSERT_GT(batch.Vertices().size(), 0u);
  // Only an upper limit, since parts of the slider may be translucent on their own before the
  // panel's alpha is applied.
  for (const HudVertex& v : batch.Vertices()) EXPECT_LE(v.a, 0.5f + 1e-6f);
}

TEST_F(HudPainterTest, LabelsAreCentredAndCaptionsStayInsideTheirButton) {
  std::string problem;
  // Without a usable font there are no letters to measure, so the test is skipped with the reason.
  if (!text.Open(problem)) GTEST_SKIP() << problem;
  slider->gameObject.SetActive(false);
  platform::GameObject& l = scene.CreateObject("Level", &hud->transform);
  l.transform.SetPosition({640, 360, 0});
  auto& label = l.AddComponent<platform::UILabel>();
  label.text = "LEVEL UP!";
  label.fontSize = 36;
  Paint({1280, 720});
  const auto all = [](const HudVertex&) { return true; };
  Bounds b = Of(batch.Vertices(), all);
  ASSERT_GT(b.count, 0);
  EXPECT_NEAR((b.lo.x + b.hi.x) * 0.5f, 640.0f, 3.0f);
  EXPECT_NEAR((b.lo.y + b.hi.y) * 0.5f, 360.0f, 6.0f);
  EXPECT_GT(b.hi.x - b.lo.x, 150.0f);  // big letters, not a pixel font's

  l.SetActive(false);
  platform::GameObject& button = scene.CreateObject("SprintButton", &hud->transform);
  button.transform.SetPosition({930, 210, 0});
  button.AddComponent<platform::UISprite>().size = {80, 80};
  button.GetComponent<platform::UISprite>()->spriteName = "sprint";
  auto& caption =
      scene.CreateObject("SprintButtonLabel", &button.transform).AddComponent<platform::UILabel>();
  // Fourteen characters at size 30 are far wider than the 80 unit button, so the painter has to
  // make them fit.
  caption.text = "SPRINTING FAST";
  caption.fontSize = 30;
  caption.depth = 1;
  Paint({1280, 720});
  // The caption's letters: the white and the outline's ink, inside the button's 80 units.
  b = Of(batch.Vertices(), [](const HudVertex& v) { return v.u > 0.01f || v.v > 0.01f; });
  ASSERT_GT(b.count, 0);
  // The button is centred on x = 930 and 80 wide, so it spans 890 to 970 at this screen's scale of
  // 1.
  EXPECT_GE(b.lo.x, 890.0f);
  EXPECT_LE(b.hi.x, 970.0f);
}

TEST_F(HudPainterTest, FollowWidgetsFadeWithDistanceAndSpritesFillInPart) {
  EXPECT_EQ(HudPainter::DistanceFade(5.0f), 1.0f);
  EXPECT_NEAR(HudPainter::DistanceFade((HudPainter::kFadeNear + HudPainter::kFadeFar) * 0.5f), 0.5f, 1e-4f);
  EXPECT_EQ(HudPainter::DistanceFade(HudPainter::kFadeFar + 1.0f), 0.0f);
  // A distance that is not a number has to hide the widget, not slip through the comparisons.
  EXPECT_EQ(HudPainter::DistanceFade(std::nanf("")), 0.0f);

  float distance = 10.0f;
  // Projects every point to the same spot, with the distance as z. It is captured by reference, so
  // changing the local variable moves the target away.
  platform::UISystem::Of(scene).worldToScreen = [&](const glm::vec3&) -> std::optional<glm::vec3> {
    return glm::vec3(400, 300, distance);
  };
  platform::GameObject& target = scene.CreateObject("Shark");
  auto& follow = slider->gameObject.AddComponent<platform::UIFollowTarget>();
  follow.SetTarget(&target);
  scene.RunFrames(1);
  Paint({1280, 720});
  float most = 0.0f;
  for (const HudVertex& v : batch.Vertices()) most = std::max(most, v.a);
  EXPECT_GT(most, 0.9f);
  distance = HudPainter::kFadeFar + 5.0f;
  // The follow component has to run again to pick up the new distance before the next paint.
  scene.RunFrames(1);
  Paint({1280, 720});
  EXPECT_EQ(batch.Vertices().size(), 0u);

  slider->gameObject.SetActive(false);
  platform::GameObject& s = scene.CreateObject("Cooldown", &hud->transform);
  s.transform.SetPosition({100, 100, 0});
  auto& sprite = s.AddComponent<platform::UISprite>();
  sprite.size = {50, 20};
  sprite.fillType = platform::FillType::Horizontal;
  sprite.SetFillAmount(0.4f);
  const auto all = [](const HudVertex&) { return true; };
  Paint({1280, 720});
  Bounds b = Of(batch.Vertices(), all);
  // The sprite is 50 wide around x = 100, from 75 to 125, and 0.4 of it is 20. Inverted, the same
  // 20 units hang from the right edge and start at 105.
  EXPECT_NEAR(b.hi.x - b.lo.x, 20.0f, 1e-3f);
  sprite.invertFill = true;
  Paint({1280, 720});
  b = Of(batch.Vertices(), all);
  EXPECT_NEAR(b.lo.x, 105.0f, 1e-3f);
  sprite.SetFillAmount(0.0f);
  sprite.fillType = platform::FillType::Radial360;
  Paint({1280, 720});
  EXPECT_EQ(batch.Vertices().size(), 0u);
}

// The five vitals sliders differ only in name, so the name must pick their colour. Each pair has
// to differ by more than 0.3, summed over red, green and blue.
TEST(HudPainterColors, VitalsAndExperienceGetColoursOfTheirOwnAndTintedBarsKeepTheirs) {
  platform::Scene scene(1);
  const char* names[] = {"HealthSlider", "HungerSlider", "ThirstSlider",
                         "EnergySlider", "OxygenSlider", "ExperienceSlider"};
  std::vector<platform::Color> colours;
  for (const char* n : names) {
    auto& s = scene.CreateObject(n).AddComponent<platform::UISlider>();
    if (std::string(n) == "ExperienceSlider") s.color = {0.95f, 0.8f, 0.3f};  // the layout's yellow
    colours.push_back(HudPainter::BarColor(s));
  }
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t j = i + 1; j < colours.size(); ++j) {
      const platform::Color& a = colours[i];
      const platform::Color& b = colours[j];
      EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.3f)
          << names[i] << " " << names[j];
    }
  }
  // Named Health and not HealthSlider, so its own tint is kept, alpha included.
  auto& tinted = scene.CreateObject("Health").AddComponent<platform::UISlider>();
  tinted.color = {0.9f, 0.22f, 0.18f, 0.5f};
  EXPECT_EQ(HudPainter::BarColor(tinted), tinted.color);
}

}  // namespace
}  // namespace tw::window
