/*
 * Exercises the HUD widgets inside a real scene. The fixture builds the scene, fetches its UI
 * system, and adds a recording component and a HUD root; the tests hang widgets below that root,
 * drive them by direct calls or by running frames, and read the outcome back from the widget.
 * Callbacks are bound by operation name to the recorder, so its list shows what fired and in which
 * order. Widgets that work per frame (follow target, floating text, countdown) need frames run
 * between a change and its check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_countdown.h"
#include "platform/ui/ui_floating_text.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace tw::platform {
namespace {

// A game component with operations that HUD controls reach by name.
class Vitals : public Component {
 public:
  // Names in the order they were called. Tests compare the whole list, so a missing, extra or
  // reordered callback fails.
  std::vector<std::string> calls;
  void GainHealth() { calls.push_back("GainHealth"); }
  void StartFlyUp() { calls.push_back("StartFlyUp"); }
  void StopFlyUp() { calls.push_back("StopFlyUp"); }
  const MethodTable& Methods() const override {
    static MethodTable table;
    // The comma expression runs the three Add calls when this static is first initialised and ends
    // in true to give it a value. Later calls find the table already filled.
    static const bool filled = (table.Add<Vitals>("GainHealth", &Vitals::GainHealth),
                                table.Add<Vitals>("StartFlyUp", &Vitals::StartFlyUp),
                                table.Add<Vitals>("StopFlyUp", &Vitals::StopFlyUp), true);
    (void)filled;
    return table;
  }
};

class UIWidgetsTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not as listed here: scene first, then ui and
  // vitals, which both need it, then hud. Declaring scene after them would use it before it
  // exists.
  UIWidgetsTest() : ui(UISystem::Of(scene)), vitals(scene.CreateObject("Sim").AddComponent<Vitals>()) {}
  GameObject& Child(const char* name, GameObject& parent) {
    return scene.CreateObject(name, &parent.transform);
  }
  Scene scene{11};
  UISystem& ui;
  Vitals& vitals;
  GameObject& hud = scene.CreateObject("Hud");
};

TEST_F(UIWidgetsTest, ButtonCallsItsOperationsByName) {
  auto& button = Child("FlyUp", hud).AddComponent<UIButton>();
  button.onPress = UIBinding(vitals, "StartFlyUp");
  button.onRelease = UIBinding(vitals, "StopFlyUp");
  button.onClick = UIBinding(vitals, "GainHealth");
  button.Press();
  button.Release();
  button.Press();
  button.Release(/*over=*/false);  // dragged off: no click
  // The first pair released over the button, so the click follows the release; the second pair
  // adds a press and a release alone.
  EXPECT_EQ(vitals.calls,
            (std::vector<std::string>{"StartFlyUp", "StopFlyUp", "GainHealth", "StartFlyUp", "StopFlyUp"}));
  vitals.calls.clear();
  button.SetEnabled(false);
  button.Click();
  button.SetEnabled(true);
  button.onClick = UIBinding(vitals, "NoSuchOperation");  // ignored, as scene bindings fail silently
  button.Click();
  // Click runs a whole press and release. The single pair belongs to the second click: the first
  // came while the button was disabled, and the unknown name adds nothing.
  EXPECT_EQ(vitals.calls, (std::vector<std::string>{"StartFlyUp", "StopFlyUp"}));
}

TEST_F(UIWidgetsTest, ACodeSetSliderValueFiresNothing) {
  auto& slider = Child("TurnSpeed", hud).AddComponent<UISlider>();
  auto& bar = Child("Bar", hud).AddComponent<UISprite>();
  slider.foreground = Ref<UISprite>(bar);
  slider.onChange = UIBinding(vitals, "GainHealth");
  // Setting the value from code moves the foreground's fill with it but leaves onChange silent.
  slider.SetValue(0.7f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.7f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.7f);
  EXPECT_TRUE(vitals.calls.empty());
  slider.Drag(0.4f);
  slider.Drag(0.4f);  // no change, no call
  // Clamped to 1. Three drags make two changes, 0.7 to 0.4 and 0.4 to 1, hence two calls.
  slider.Drag(3.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(vitals.calls.size(), 2u);
  // NaN is refused and the old value stays, unlike the sprite's fill below, which turns NaN into
  // 0.
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

TEST_F(UIWidgetsTest, SpriteFillIsClampedToZeroToOne) {
  auto& sprite = Child("Cooldown", hud).AddComponent<UISprite>();
  // Pairs of input and expected fill. Infinity clamps like any large number, while NaN, which no
  // comparison would catch as out of range, must come out as 0.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f},        {-1.0f, 0.0f},    {1.5f, 1.0f},
                                           {std::nanf(""), 0.0f}, {INFINITY, 1.0f}, {1.0f, 1.0f}};
  for (auto [in, want] : cases) {
    sprite.SetFillAmount(in);
    EXPECT_FLOAT_EQ(sprite.FillAmount(), want) << in;
  }
}

TEST_F(UIWidgetsTest, PanelAlphaAndVisibilityReachEveryWidgetBelow) {
  auto& menu = hud.AddComponent<UIPanel>();
  GameObject& page = Child("Page", hud);
  auto& inner = page.AddComponent<UIPanel>();
  auto& label = Child("Title", page).AddComponent<UILabel>();
  menu.SetAlpha(0.5f);
  inner.SetAlpha(0.5f);
  label.SetAlpha(0.8f);
  // The label's own alpha is multiplied by that of both panels above it: 0.8 × 0.5 × 0.5 = 0.2.
  EXPECT_FLOAT_EQ(label.FinalAlpha(), 0.2f);
  EXPECT_TRUE(label.IsShown());
  menu.Hide();
  EXPECT_FALSE(label.IsShown());
  EXPECT_TRUE(label.gameObject.ActiveInHierarchy());  // hidden, not deactivated
  menu.Show();
  // The panel is shown again, so the deactivated object alone is what hides the label now.
  label.gameObject.SetActive(false);
  EXPECT_FALSE(label.IsShown());
}

TEST_F(UIWidgetsTest, GridRepositionSkipsHiddenChildren) {
  GameObject& grid = Child("Actions", hud);
  auto& layout = grid.AddComponent<UIGrid>();
  layout.cellWidth = 80.0f;
  layout.cellHeight = 60.0f;
  layout.maxPerLine = 2;
  std::vector<UISprite*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child("Cell", grid).AddComponent<UISprite>());
  cells[1]->Hide();  // the night-vision button by day
  layout.Reposition();
  // The shown cells close the gap: cell 2 takes the second column of the first row, and cells 3
  // and 4 fill the next row at y = -60. Entry 1 is an unread filler that keeps the indices aligned
  // with the cells.
  const glm::vec3 want[] = {{0, 0, 0}, {}, {80, 0, 0}, {0, -60, 0}, {80, -60, 0}};
  for (int i : {0, 2, 3, 4})
    EXPECT_EQ(cells[static_cast<size_t>(i)]->transform.LocalPosition(), want[i]) << i;
  cells[1]->Show();
  layout.arrangement = UIGrid::Arrangement::Vertical;
  // In the vertical arrangement maxPerLine limits the cells in a column. Cell 1 goes below cell 0,
  // and cell 4 opens the third column at x = 2 × 80 = 160.
  layout.Reposition();
  EXPECT_EQ(cells[1]->transform.LocalPosition(), glm::vec3(0, -60, 0));
  EXPECT_EQ(cells[4]->transform.LocalPosition(), glm::vec3(160, 0, 0));
}

TEST_F(UIWidgetsTest, FollowWidgetSitsOverItsTargetOnScreen) {
  ui.screenSize = {2560.0f, 1440.0f};  // twice the reference: half a UI unit per pixel
  ui.worldToScreen = [](const glm::vec3& p) -> std::optional<glm::vec3> {
    if (p.z < 0.0f) return std::nullopt;  // behind the camera
    return glm::vec3(1280.0f + p.x * 100.0f, 720.0f + p.y * 100.0f, p.z);
  };
  GameObject& shark = scene.CreateObject("Shark");
  shark.transform.SetPosition({2, 1, 10});
  GameObject& panel = Child("HealthPanel", hud);
  auto& follow = panel.AddComponent<UIFollowTarget>();
  follow.worldOffset = {0, 1, 0};
  EXPECT_FALSE(follow.HasTarget());
  follow.SetTarget(&shark);
  scene.RunFrames(1);
  EXPECT_TRUE(follow.IsOnScreen());
  // The target (2, 1, 10) plus the offset gives (2, 2, 10), which maps to pixel (1480, 920). At
  // half a unit per pixel that is (740, 460), and the depth is dropped.
  EXPECT_EQ(panel.transform.Position(), glm::vec3(740, 460, 0));
  shark.transform.SetPosition({0, 0, -5});
  scene.RunFrames(1);
  EXPECT_FALSE(follow.IsOnScreen());
  // Back in front of the camera, so the widget can be off screen below just because its target was
  // destroyed.
  shark.transform.SetPosition({0, 0, 5});
  scene.Destroy(shark);
  scene.RunFrames(1);
  EXPECT_FALSE(follow.IsOnScreen());
  EXPECT_FALSE(follow.HasTarget());
}

TEST_F(UIWidgetsTest, FloatingTextRisesFadesAndIsPooled) {
  auto& texts = Child("HudText", hud).AddComponent<UIFloatingText>();
  texts.riseDistance = 40.0f;
  texts.fadeDuration = 0.5f;
  texts.Add("Dodge", Color::White(), 0.5f);
  scene.time.timeScale = 0.01f;  // the pounce's slow motion: HUD texts move on
  scene.RunFrames(5, 0.05f);
  ASSERT_EQ(texts.ActiveCount(), 1);
  const auto& e = texts.Entries()[0];
  EXPECT_EQ(e.text, "Dodge");
  EXPECT_FLOAT_EQ(e.alpha, 1.0f);
  // The rise is spread evenly over the 0.5 s hold and the 0.5 s fade. After 5 × 0.05 = 0.25 s a
  // quarter of the 40 units is done.
  EXPECT_NEAR(e.offsetY, 10.0f, 1e-3f);
  scene.RunFrames(10, 0.05f);
  // At 0.75 s the text is halfway through its fade and has risen 0.75 × 40 = 30.
  EXPECT_NEAR(e.alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(e.offsetY, 30.0f, 1e-3f);
  scene.RunFrames(5, 0.05f);
  EXPECT_EQ(texts.ActiveCount(), 0);
  texts.Add("-12", Color::Red(), 0.5f);
  EXPECT_EQ(texts.Entries().size(), 1u);  // the finished entry was reused
  texts.maxEntries = 2;
  texts.Add("-3", Color::Red(), 0.5f);
  // "-12" and "-3" already fill both places, so this third text must not grow the list past
  // maxEntries.
  texts.Add("-4", Color::Red(), 0.5f);
  EXPECT_EQ(texts.Entries().size(), 2u);
  EXPECT_EQ(texts.ActiveCount(), 2);
}

TEST_F(UIWidgetsTest, CountdownRunsWhileItsPanelIsHidden) {
  auto& familyPanel = hud.AddComponent<UIPanel>();
  GameObject& timer = Child("ReviveTimer", hud);
  auto& label = timer.AddComponent<UILabel>();
  auto& clock = timer.AddComponent<UISprite>();
  auto& countdown = timer.AddComponent<UICountdown>();
  countdown.label = Ref<UILabel>(label);
  countdown.fill = Ref<UISprite>(clock);
  countdown.onFinished = UIBinding(vitals, "GainHealth");
  countdown.Begin(30.0f);
  familyPanel.Hide();
  scene.RunFrames(1, 0.1f);
  // 29.9 s are left; the text drops the fraction rather than rounding up to 0:30.
  EXPECT_EQ(label.text, "0:29");
  scene.RunSeconds(14.9f, 0.1f);
  // 0.1 + 14.9 = 15 of the 30 seconds have run, so the fill stands at half.
  EXPECT_NEAR(clock.FillAmount(), 0.5f, 1e-3f);
  EXPECT_TRUE(vitals.calls.empty());
  // Runs about half a second past the end, which shows that onFinished fires once and is not
  // repeated on later frames.
  scene.RunSeconds(15.5f, 0.1f);
  EXPECT_EQ(vitals.calls, (std::vector<std::string>{"GainHealth"}));
  EXPECT_EQ(label.text, "0:00");
  EXPECT_FALSE(countdown.IsRunning());
  EXPECT_EQ(UICountdown::Format(61.5f), "1:01");
  // With the fraction cut off, the text already reads 0:00 during the last second, before the
  // countdown has finished.
  EXPECT_EQ(UICountdown::Format(0.4f), "0:00");
}

TEST_F(UIWidgetsTest, TouchesFindTheTopmostShownTarget) {
  auto& back = Child("Back", hud).AddComponent<UISprite>();
  auto& front = Child("Front", hud).AddComponent<UISprite>();
  back.raycastTarget = front.raycastTarget = true;
  back.size = {200, 200};
  front.size = {50, 50};
  front.depth = 2;
  front.transform.SetPosition({50, 0, 0});
  // The point (50, 10) lies in both rectangles, so the greater depth decides. (-50, 10) lies in
  // the back one alone.
  EXPECT_EQ(ui.WidgetAt({50, 10}), &front);
  EXPECT_EQ(ui.WidgetAt({-50, 10}), &back);
  EXPECT_EQ(ui.WidgetAt({500, 0}), nullptr);
  // A hidden widget stops taking touches, and the same point falls through to the one behind it.
  front.Hide();
  EXPECT_EQ(ui.WidgetAt({50, 10}), &back);
}

}  // namespace
}  // namespace tw::platform
