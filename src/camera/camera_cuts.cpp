/*
 * Flies the main camera along a Bezier path while it keeps looking at one point, with the player
 * paused and the bars shown. Both kinds of flight end in Fly, which records the end time, starts
 * the tween, switches the chase camera off and opens a cut of the same length. The end comes
 * through delayed calls by name; they compare the scene clock with the latest recorded end, so
 * overlapping flights or cuts close only once that has passed.
 */
#include "camera/camera_cuts.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/sim_manager.h"
#include "hud/cinematic_bars.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "player/player_controller.h"

namespace tw::camera {
namespace {

// A cut's end checks are made at the call's own due time; this much slack covers rounding.
constexpr double kSlack = 1e-4;

}  // namespace

void CameraCuts::Describe(platform::FieldList<CameraCuts>& f) {
  f.Add("mainCamera", &CameraCuts::mainCamera);
  f.Add("playerCameraScript", &CameraCuts::playerCameraScript);
  f.Add("bars", &CameraCuts::bars);
}

void CameraCuts::CameraCinematicsOnPoint(const glm::vec3& point, float tweenTime, float zoomLength) {
  // Angles run from +z towards +x, one unit above the point: with a zoomLength of 4, 0° gives (x,
  // y+1, z+4) and 90° gives (x+4, y+1, z).
  auto around = [&](float degrees) {
    const float a = glm::radians(degrees);
    return glm::vec3(point.x + std::sin(a) * zoomLength, point.y + 1.0f, point.z + std::cos(a) * zoomLength);
  };
  tempCamFocalPoint = point;
  // Start, end handle, start handle, end: one curve from 0° to 270° bending through 180° and 90°.
  Fly({around(0.0f), around(90.0f), around(180.0f), around(270.0f)}, tweenTime);
}

void CameraCuts::TweenCamera(const std::vector<platform::Ref<platform::GameObject>>& points, float tweenTime,
                             const glm::vec3& lookAtPoint) {
  std::vector<glm::vec3> path;
  for (const auto& p : points) {
    if (const platform::GameObject* o = p.Get()) path.push_back(o->transform.Position());
  }
  // References that no longer resolve are dropped; with none left, nothing has changed yet, so a
  // flight already running keeps its focal point.
  if (path.empty()) return;
  tempCamFocalPoint = lookAtPoint;
  Fly(std::move(path), tweenTime);
}

void CameraCuts::Fly(std::vector<glm::vec3> path, float tweenTime) {
  platform::GameObject* camera = mainCamera.Get();
  const float t = std::max(tweenTime, 0.0f);
  // The end only moves later. A 5 s flight begun at 10 and a 2 s one begun at 11 leave it at 15,
  // so the finish call due at 13 does nothing and the one at 15 gives the camera back.
  flightEnd_ = std::max(flightEnd_, sim.scene.Now() + t);
  if (camera) {
    platform::TweenOptions options;
    options.onUpdate = [this] { FocusCamera(); };
    options.ease = platform::Ease::Linear;
    platform::TweenSystem::Of(sim.scene).MovePath(*camera, std::move(path), platform::PathKind::Bezier, t,
                                                  options);
  }
  if (player::PlayerController* player = sim.curPlayer.Get()) player->PauseMovement(t);
  if (ChaseCamera* chase = playerCameraScript.Get()) chase->SetEnabled(false);
  StartCinematicCut(t);
  // Queued even without a camera to move, because the chase camera was switched off above and this
  // call switches it on again.
  sim.Invoke("FinishCameraTween", t);
}

void CameraCuts::FocusCamera() {
  if (platform::GameObject* camera = mainCamera.Get()) camera->transform.LookAt(tempCamFocalPoint);
}

void CameraCuts::FinishCameraTween() {
  if (sim.scene.Now() + kSlack < flightEnd_) return;  // a later flight is still on
  if (ChaseCamera* chase = playerCameraScript.Get()) chase->SetEnabled(true);
  if (player::PlayerController* player = sim.curPlayer.Get()) player->FinishedCameraTween();
  // This still passes the cutEnd_ test, so a longer cut started on its own keeps its bars after
  // the flight is over.
  EndCinematicCut();
}

void CameraCuts::StartCinematicCut(float endTime) {
  const float t = std::max(endTime, 0.0f);
  cutEnd_ = std::max(cutEnd_, sim.scene.Now() + t);
  if (hud::CinematicBars* b = bars.Get()) b->ShowCut();
  sim.Invoke("EndCinematicCut", t);
  if (player::PlayerController* player = sim.curPlayer.Get()) player->PauseMovement(t);
}

void CameraCuts::EndCinematicCut() {
  if (sim.scene.Now() + kSlack < cutEnd_) return;  // a later cut is still on
  if (hud::CinematicBars* b = bars.Get()) b->HideCut();
}

bool CameraCuts::InCut() const { return sim.scene.Now() + kSlack < cutEnd_; }

void CameraCuts::AddMethods(core::ModuleMethods<CameraCuts>& m) {
  m.Add("FinishCameraTween", &CameraCuts::FinishCameraTween);
  m.Add("EndCinematicCut", &CameraCuts::EndCinematicCut);
  m.Add("FocusCamera", &CameraCuts::FocusCamera);
}

}  // namespace tw::camera
