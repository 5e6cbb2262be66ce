/*
 * Paints small HUD scenes and reads the result back as plain vertices, so positions, colours and
 * visibility can be checked without a window. The fixture holds one panel with a half-full slider;
 * tests change these objects, paint again and measure the new vertex list through Bounds. Layout
 * positions are given for a screen 720 high and are scaled from there.
 */
#include "app/window/hud_painter.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace tw::window {
namespace {

struct Bounds {
  // The box starts inside out so that the first vertex sets both corners. With no vertices it
  // stays that way and count is 0.
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  int count = 0;
};

Bounds Of(const std::vector<HudVertex>& v) {
  Bounds b;
  for (const HudVertex& x : v) {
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
  void Paint(glm::vec2 screen) {
    // The UI system and the painter must be told the same size, or layout and drawing would use
    // different scales.
    platform::UISystem::Of(scene).screenSize = screen;
    painter.Paint(scene, screen);
  }
  platform::Scene scene{3};
  platform::GameObject* hud = nullptr;
  platform::UIPanel* panel = nullptr;
  platform::UISlider* slider = nullptr;
  HudPainter painter;
};

TEST_F(HudPainterTest, ASliderLandsWhereTheLayoutPutsItAtAnyScreenHeight) {
  struct Case {
    glm::vec2 screen, lo, hi;
  };
  // The slider is 200 by 18 around (120, 700), so it spans 20 to 220 and 691 to 709 at height 720.
  // Only the height sets the scale: 1440 doubles every number, and 360 halves them even though
  // that screen is 1920 wide.
  for (const Case c : {Case{{1280, 720}, {20, 691}, {220, 709}}, Case{{2560, 1440}, {40, 1382}, {440, 1418}},
                       Case{{1920, 360}, {10, 345.5f}, {110, 354.5f}}}) {
    Paint(c.screen);
    const Bounds b = Of(painter.Vertices());
    EXPECT_NEAR(b.lo.x, c.lo.x, 1e-3f) << c.screen.x;
    EXPECT_NEAR(b.lo.y, c.lo.y, 1e-3f);
    EXPECT_NEAR(b.hi.x, c.hi.x, 1e-3f);
    EXPECT_NEAR(b.hi.y, c.hi.y, 1e-3f);
  }
}

TEST_F(HudPainterTest, TheBarFollowsTheValue) {
  auto barRight = [&] {
    Paint({1280, 720});
    // The bar is the last quad: inner left edge plus the value's share of the inner width.
    const auto& v = painter.Vertices();
    // A quad is six vertices, so the fourth from the end is the third vertex of the last quad,
    // which lies on its right edge. An empty bar must still emit its quad, with no width, for this
    // to hold.
    return v[v.size() - 4].x;
  };
  slider->SetValue(0.0f);
  EXPECT_NEAR(barRight(), 22.0f, 1e-3f);
  slider->SetValue(1.0f);
  EXPECT_NEAR(barRight(), 218.0f, 1e-3f);
  slider->SetValue(0.25f);
  // The inner area runs from 22 to 218, two pixels inside the frame, so it is 196 wide; a quarter
  // of that is 49, and 22 + 49 = 71.
  EXPECT_NEAR(barRight(), 71.0f, 1e-3f);
}

TEST_F(HudPainterTest, HiddenAndTransparentPanelsDrawNothing) {
  Paint({1280, 720});
  EXPECT_GT(painter.Vertices().size(), 0u);
  panel->Hide();
  Paint({1280, 720});
  // Also shows that Paint starts from an empty list, since the vertices of the first call must be
  // gone.
  EXPECT_EQ(painter.Vertices().size(), 0u);
  panel->Show();
  panel->SetAlpha(0.0f);
  Paint({1280, 720});
  EXPECT_EQ(painter.Vertices().size(), 0u);
  panel->SetAlpha(0.5f);
  Paint({1280, 720});
  ASSERT_GT(painter.Vertices().size(), 0u);
  // The panel's alpha scales everything under it, so no vertex may be more opaque than 0.5.
  for (const HudVertex& v : painter.Vertices()) EXPECT_LE(v.a, 0.5f + 1e-6f);
}

TEST_F(HudPainterTest, LabelsAreCentredTextAndSpritesFillInPart) {
  // The slider is switched off so that the vertex list holds nothing but the label.
  slider->gameObject.SetActive(false);
  platform::GameObject& l = scene.CreateObject("Level", &hud->transform);
  l.transform.SetPosition({640, 360, 0});
  auto& label = l.AddComponent<platform::UILabel>();
  label.text = "LV 12";
  label.fontSize = 16;
  Paint({1280, 720});
  const Bounds text = Of(painter.Vertices());
  // Five cells of the shadow and the letters, four of them inked (the space is skipped).
  EXPECT_EQ(text.count, 2 * 4 * 6);
  EXPECT_NEAR((text.lo.x + text.hi.x) * 0.5f, 640.5f, 1.5f);
  // Font size 16 plus one pixel for the shadow, which also moves the centre by half a pixel in the
  // check above.
  EXPECT_NEAR(text.hi.y - text.lo.y, 17.0f, 1e-3f);
  // The quads add the shadow's pixel and the last cell's empty column to the inked width.
  EXPECT_NEAR(HudPainter::TextWidth("LV 12", 16.0f), text.hi.x - text.lo.x - 1.0f - 2.0f, 1e-3f);

  l.SetActive(false);
  platform::GameObject& s = scene.CreateObject("Cooldown", &hud->transform);
  s.transform.SetPosition({100, 100, 0});
  auto& sprite = s.AddComponent<platform::UISprite>();
  sprite.size = {50, 20};
  sprite.fillType = platform::FillType::Horizontal;
  sprite.SetFillAmount(0.4f);
  Paint({1280, 720});
  Bounds b = Of(painter.Vertices());
  // Filled to 0.4, a sprite 50 wide draws 0.4 * 50 = 20 pixels.
  EXPECT_NEAR(b.hi.x - b.lo.x, 20.0f, 1e-3f);
  sprite.invertFill = true;
  Paint({1280, 720});
  b = Of(painter.Vertices());
  // The sprite spans 75 to 125. Inverted, the 20 filled pixels sit at the right end, so they start
  // at 125 - 20 = 105.
  EXPECT_NEAR(b.lo.x, 105.0f, 1e-3f);
  sprite.SetFillAmount(0.0f);
  sprite.fillType = platform::FillType::Radial360;
  Paint({1280, 720});
  EXPECT_EQ(painter.Vertices().size(), 0u);
}

TEST(HudPainterColors, VitalsGetTheirOwnColoursAndSetColoursStay) {
  platform::Scene scene(1);
  auto& health = scene.CreateObject("HealthSlider").AddComponent<platform::UISlider>();
  auto& oxygen = scene.CreateObject("OxygenSlider").AddComponent<platform::UISlider>();
  // The name still contains HealthSlider, so keeping the tint shows that a colour set on the
  // slider wins over one picked by name.
  auto& custom = scene.CreateObject("HealthSliderTinted").AddComponent<platform::UISlider>();
  custom.color = {0.1f, 0.2f, 0.3f, 0.5f};
  EXPECT_GT(HudPainter::BarColor(health).r, 0.8f);
  EXPECT_LT(HudPainter::BarColor(health).g, 0.3f);
  EXPECT_NE(HudPainter::BarColor(oxygen), HudPainter::BarColor(health));
  EXPECT_EQ(HudPainter::BarColor(custom), custom.color);
}

}  // namespace
}  // namespace tw::window
