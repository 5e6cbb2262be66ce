#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/sim_module.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform
namespace tw::hud {
class CinematicBars;
}

namespace tw::camera {

class ChaseCamera;

// The manager's scripted camera moves: a flight round a point or along points, with the HUD
// hidden behind black bars. While a cut runs the chase camera is off and the tween owns the camera.
class CameraCuts : public core::SimModule {
 public:
  static void Describe(platform::FieldList<CameraCuts>& fields);
  // The delayed calls, routines and buttons it answers on the manager.
  static void AddMethods(core::ModuleMethods<CameraCuts>& methods);

  explicit CameraCuts(core::SimManager& manager) : SimModule(manager) {}

  platform::Ref<platform::GameObject> mainCamera;
  platform::Ref<ChaseCamera> playerCameraScript;
  glm::vec3 tempCamFocalPoint{0.0f};
  platform::Ref<hud::CinematicBars> bars;  // what the HUD shows of a cut

  void CameraCinematicsOnPoint(const glm::vec3& point, float tweenTime, float zoomLength);
  void TweenCamera(const std::vector<platform::Ref<platform::GameObject>>& points, float tweenTime,
                   const glm::vec3& lookAtPoint);
  void FocusCamera();
  void FinishCameraTween();
  void StartCinematicCut(float endTime);
  void EndCinematicCut();

  bool InCut() const;

 private:
  void Fly(std::vector<glm::vec3> path, float tweenTime);

  // When the latest camera flight and the latest cut end: an earlier cut's end must not hand
  // the camera or the HUD back in the middle of a later one.
  double flightEnd_ = -1.0;
  double cutEnd_ = -1.0;
};

}  // namespace tw::camera
