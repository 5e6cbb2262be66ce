#include "app/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "core/sim_manager.h"
#include "input/ui_joystick.h"
#include "platform/scene/scene.h"

namespace tw::app {
namespace {

Options Headless() {
  Options o;
  o.mode = Mode::Headless;
  o.prefsPath = ":memory:";
  o.autopilot = true;
  return o;
}

TEST(Autopilot, SwimsHuntsAndEatsThroughTheTouchControls) {
  GameHost host(Headless());
  ASSERT_TRUE(host.Ok());
  Autopilot pilot(1);
  const glm::vec3 start = core::SimManager::instance->curPlayer->transform.Position();
  bool stickHeld = false;
  for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
    pilot.BeforeFrame(host.GetScene());
    host.Frame(1.0f / 60.0f);
    const auto* stick = host.GetScene().Find("MoveStick")->GetComponent<input::UIJoystick>();
    stickHeld = stickHeld || stick->Finger() == TouchHand::kStickFinger;
  }
  core::SimManager* sim = core::SimManager::instance;
  EXPECT_TRUE(stickHeld);
  EXPECT_GT(glm::length(sim->curPlayer->transform.Position() - start), 20.0f);
  // Experience comes only from what the bite button and the eat button reach.
  EXPECT_GT(sim->experience.curExperience + (sim->experience.curLevel - 1) * 1000, 0);
}

}  // namespace
}  // namespace tw::app
