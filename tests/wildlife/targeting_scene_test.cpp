/*
 * Plays the targeting module through the full default scene: touches enter the input system at
 * screen points, and the results are read from the targeting state, the player and the save
 * counters. SetUp must succeed first, since it finds the camera, gives the UI its world-to-screen
 * projection and spawns the seal. World points become taps through the camera and widgets through
 * the UI system; both end in Tap, which runs two frames, so the scene has moved on by the time a
 * test looks at it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "hud/touch_action_panels.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_follow_target.h"
#include "platform/ui/ui_system.h"
#include "player/player_controller.h"
#include "scene/game_scene.h"
#include "support/default_sea_test.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/targeting.h"

namespace tw::wildlife {
namespace {

// The default scene, with the HUD projected through the main camera as the window does it, and
// a seal held still 20 units beyond the player, in view and outside its perimeter.
class TargetingSceneTest : public test::DefaultSeaTest {
 protected:
  void SetUp() override {
    StartDefaultSea(7);
    // A fatal assertion inside StartDefaultSea leaves just that function, so without this check
    // SetUp would carry on with a scene that may not exist.
    if (HasFatalFailure()) return;
    platform::GameObject* cameraObject = scene->Find("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    camera = cameraObject->GetComponent<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    ui = &platform::UISystem::Of(*scene);
    // The camera pointer is copied into the closure, so the projection depends on the camera
    // staying alive and not on this fixture object.
    ui->worldToScreen = [cam = camera](const glm::vec3& p) -> std::optional<glm::vec3> {
      const glm::vec3 s = cam->WorldToScreenPoint(p);
      // A point behind the camera still divides out to some x and y, so depth has to rule it out
      // before those are used.
      if (s.z <= 0.0f) return std::nullopt;
      return s;
    };
    input = scene->GetSystem<platform::Input>();
    ASSERT_NE(input, nullptr);

    const glm::vec3 ahead = camera->transform.Forward();
    const glm::vec3 at = player->transform.Position() + 20.0f * ahead;
    seal = sim->InstantiateTemplate("WildSeal", at, glm::quat(1, 0, 0, 0));
    ASSERT_NE(seal, nullptr);
    seal->SetActive(true);
    if (auto* idle = seal->GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(false);
    fight = seal->GetComponent<EnemyAggressiveScript>();
    ASSERT_NE(fight, nullptr);
    fight->UpdateStatsForLevel(1);
    scene->RunFixedSteps(2);
  }

  // A finger down and up at a screen point, a frame each.
  void Tap(glm::vec2 at) {
    input->TouchDown(finger, at);
    scene->RunFrames(1);
    input->TouchUp(finger, at);
    scene->RunFrames(1);
    // A fresh id per tap keeps one touch from being taken for the continuation of the last.
    ++finger;
  }
  void TapWorld(const glm::vec3& p) {
    const glm::vec3 s = camera->WorldToScreenPoint(p);
    Tap({s.x, s.y});
  }
  // A widget's position is in UI space, so it goes through the UI system; sending it through the
  // camera would land the tap elsewhere.
  void TapWidget(const platform::GameObject& widget) {
    const glm::vec3 p = widget.transform.Position();
    Tap(ui->UIToScreen({p.x, p.y}));
  }

  // These point at things the test does not free, and they stay null until SetUp has found or made
  // them.
  platform::Camera* camera = nullptr;
  platform::UISystem* ui = nullptr;
  platform::Input* input = nullptr;
  platform::GameObject* seal = nullptr;
  EnemyAggressiveScript* fight = nullptr;
  int finger = 0;
};

TEST_F(TargetingSceneTest, EveryButtonOfTheActionsPanelAndThePounceMarksReachesTheManager) {
  int buttons = 0;
  Targeting& t = sim->targeting;
  ASSERT_TRUE(t.panels->touchActionsPanel);
  ASSERT_TRUE(t.panels->pouncePanel);
  for (const platform::GameObject* panel :
       {&t.panels->touchActionsPanel->gameObject, t.panels->pouncePanel.Get()}) {
    std::vector<platform::UIButton*> found;
    panel->GetComponentsInChildren(found, true);
    for (const platform::UIButton* b : found) {
      ++buttons;
      EXPECT_EQ(b->target.Get(), &sim->gameObject) << b->gameObject.name;
      // Buttons name their handler by string, so a renamed method would still compile; looking the
      // name up here is what catches it.
      EXPECT_NE(sim->Methods().Find(b->onClickMethod), nullptr)
          << b->gameObject.name << ": " << b->onClickMethod;
    }
  }
  EXPECT_EQ(buttons, 10);  // lock-on, attack, surround, grab, drop and five marks
}

TEST_F(TargetingSceneTest, ATapOnAnAnimalShowsItsActionsAndTheLockOnButtonLocksOn) {
  Targeting& t = sim->targeting;
  ASSERT_TRUE(t.panels->touchActionsPanel);
  ASSERT_TRUE(t.panels->lockOnButton);
  TapWorld(seal->transform.Position());
  ASSERT_EQ(t.touchTarget.Get(), seal);
  EXPECT_TRUE(t.panels->touchActionsPanel->gameObject.ActiveSelf());
  EXPECT_TRUE(t.panels->lockOnButton->ActiveSelf());
  EXPECT_FALSE(t.panels->mateTouchActionsPanel->ActiveSelf());  // no family yet
  EXPECT_EQ(t.panels->touchActionsPanel->target.Get(), fight->GetDamageTextTransform());
  TapWidget(*t.panels->lockOnButton);
  EXPECT_TRUE(player->Combat().lockedOnEnemy);
  EXPECT_EQ(player->Combat().curTarget.Get(), seal);
  EXPECT_EQ(t.touchTarget.Get(), seal);  // the tap on the button was not a tap on the seal again
  // Just past the 3 s the actions stay up, so the panel has closed without another tap.
  scene->RunSeconds(3.1f);
  EXPECT_FALSE(t.panels->touchActionsPanel->gameObject.ActiveSelf());
}

TEST_F(TargetingSceneTest, APounceMarkOverThePreyTakesATap) {
  Targeting& t = sim->targeting;
  ASSERT_EQ(t.panels->pounceTargets.size(), 5u);
  ASSERT_FALSE(fight->pounceTargets.empty());
  // Called directly, without a bite, so the marks and their tap path are tested apart from the
  // sprint that normally leads here.
  t.ShowPounceTargets(fight->pounceTargets);
  scene->RunFrames(1);  // the mark moves over its spot at the frame's end
  const platform::UIFollowTarget& mark = *t.panels->pounceTargets[0];
  ASSERT_TRUE(mark.gameObject.ActiveInHierarchy());
  EXPECT_FALSE(t.panels->pounceTargets[1]->gameObject.ActiveSelf());
  TapWidget(mark.gameObject);
  EXPECT_EQ(t.pounceAmount, 1);
  // The pounce ends 0.002 s after its last mark is hit, so 0.01 s is enough to see the panel
  // closed.
  scene->RunSeconds(0.01f);
  EXPECT_FALSE(t.panels->pouncePanel->ActiveSelf());
  EXPECT_EQ(sim->saves.statsPounceCount, 1);  // one mark of one: perfect
}

}  // namespace
}  // namespace tw::wildlife
