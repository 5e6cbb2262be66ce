/*
 * Turns a fresh press on the screen into a request to the targeting for touch actions. Each frame
 * it picks the press point and casts a ray from the camera through it, and it stops quietly at the
 * first step that has nothing to work on.
 */
#include "input/touch_manager.h"

#include "core/sim_manager.h"
#include "platform/data/field_list.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "wildlife/targeting.h"

namespace tw::input {

void TouchManager::Describe(platform::FieldList<TouchManager>& f) {
  f.Add("sManager", &TouchManager::sManager);
  f.Add("rayLayers", &TouchManager::rayLayers).LayerMask();
  f.Add("mainCamera", &TouchManager::mainCamera);
}

void TouchManager::Update() {
  const platform::Input* input = scene.GetSystem<platform::Input>();
  platform::PhysicsWorld* physics = scene.GetSystem<platform::PhysicsWorld>();
  const platform::Camera* camera = mainCamera.Get();
  if (!input || !physics || !camera) return;
  // A new press of the primary pointer: the first finger, or the mouse.
  glm::vec2 at;
  // For touches, only the frame in which touch 0 begins counts, so holding or dragging that finger
  // does not ask again.
  if (input->TouchCount() > 0 && input->GetTouch(0).phase == platform::TouchPhase::Began) {
    at = input->GetTouch(0).position;
  } else if (input->GetMouseButtonDown(0)) {
    at = input->MousePosition();
  } else {
    return;
  }
  const platform::Ray ray = camera->ScreenPointToRay(glm::vec3(at, 0.0f));
  platform::RaycastHit hit;
  if (!physics->Raycast(ray.origin, ray.direction, hit, 400.0f, static_cast<platform::LayerMask>(rayLayers)))
    return;
  if (!hit.collider || !hit.collider->gameObject.CompareTag("TouchCollider")) return;
  // The tagged collider sits on a child of the animal, so the parent is what gets passed on; a
  // collider without a parent is ignored.
  platform::Transform* animal = hit.collider->transform.Parent();
  core::SimManager* sim = sManager.Get();
  // The reference set in the scene wins; the global instance is only the fallback.
  if (!sim) sim = core::SimManager::instance;
  if (animal && sim) sim->targeting.ShowTouchActions(*animal);
}

}  // namespace tw::input
