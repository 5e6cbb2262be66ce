/*
 * Chooses the camera for a picture and builds its matrices. Find and Fixed both end in Sanitize,
 * so the view they return has a unit rotation, a picture of at least 1×1 and a far plane beyond
 * the near one, which the matrix methods rely on. The fields are public, and a value changed
 * afterwards is not checked again.
 */
#include "app/window/camera_view.h"

#include <cmath>

#include "camera/chase_camera.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CameraView CameraView::Fixed(int width, int height) {
  CameraView v;
  v.width = width;
  v.height = height;
  v.rotation = glm::quatLookAtLH(glm::normalize(-v.position), glm::vec3(0, 1, 0));
  v.Sanitize();
  return v;
}

// One walk keeps the first active, enabled object of each sort, so a chase camera wins even when a
// plain one comes earlier. If the chosen object has no render camera, the default lens values
// stay.
CameraView CameraView::Find(const platform::Scene& scene, int width, int height) {
  const platform::GameObject* chase = nullptr;
  const platform::GameObject* plain = nullptr;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (!chase) {
      if (auto* c = o.GetComponent<camera::ChaseCamera>(); c && c->IsEnabled()) chase = &o;
    }
    if (!plain) {
      if (auto* c = o.GetComponent<platform::Camera>(); c && c->IsEnabled()) plain = &o;
    }
  });
  const platform::GameObject* from = chase ? chase : plain;
  if (!from) return Fixed(width, height);
  CameraView v;
  v.width = width;
  v.height = height;
  v.position = from->transform.Position();
  v.rotation = from->transform.Rotation();
  if (chase) v.followed = chase->GetComponent<camera::ChaseCamera>()->target.Get();
  if (const auto* cam = from->GetComponent<platform::Camera>()) {
    v.fieldOfView = cam->fieldOfView;
    v.nearClip = cam->nearClipPlane;
    v.farClip = cam->farClipPlane;
  }
  v.Sanitize();
  return v;
}

void CameraView::Sanitize() {
  // Game state may hold anything; the picture must still be drawable.
  if (!Finite(position)) position = glm::vec3(0.0f);
  // The negated comparison also catches NaN, which fails every ordering test. This has to come
  // before normalize, which would divide by a zero length.
  if (!std::isfinite(rotation.w) || !(glm::length(rotation) > 1e-6f)) rotation = glm::quat(1, 0, 0, 0);
  rotation = glm::normalize(rotation);
  if (!std::isfinite(fieldOfView) || fieldOfView < 1.0f || fieldOfView > 170.0f) fieldOfView = 60.0f;
  if (!std::isfinite(nearClip) || nearClip <= 0.0f) nearClip = 0.3f;
  // Depends on the near plane, so that is repaired first: near 0.3 with far 0.3 gives far 300.
  if (!std::isfinite(farClip) || farClip <= nearClip * 1.01f) farClip = nearClip * 1000.0f;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
}

glm::mat4 CameraView::View() const {
  // Engine axes (+z forward, +x right) into GL's eye space (-z forward, +x right).
  const glm::vec3 r = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 u = rotation * glm::vec3(0, 1, 0);
  const glm::vec3 f = rotation * glm::vec3(0, 0, 1);
  glm::mat4 m(1.0f);
  // glm indexes the column first, so these lines fill the rows with right, up and minus forward,
  // and the last column moves the camera to the origin. A point 10 ahead gets z = -10.
  m[0][0] = r.x, m[1][0] = r.y, m[2][0] = r.z, m[3][0] = -glm::dot(r, position);
  m[0][1] = u.x, m[1][1] = u.y, m[2][1] = u.z, m[3][1] = -glm::dot(u, position);
  m[0][2] = -f.x, m[1][2] = -f.y, m[2][2] = -f.z, m[3][2] = glm::dot(f, position);
  return m;
}

glm::mat4 CameraView::Projection() const {
  return glm::perspective(glm::radians(fieldOfView), static_cast<float>(width) / static_cast<float>(height),
                          nearClip, farClip);
}

std::optional<glm::vec3> CameraView::WorldToScreen(const glm::vec3& world) const {
  const float depth = glm::dot(Forward(), world - position);
  // Drops points level with the camera or behind it, and NaN. Past this test clip.w, which equals
  // the depth in a perspective projection, is above zero and can be divided by. Points outside the
  // picture's edges still get coordinates; one straight ahead in a 1280-wide picture gets x = 640.
  if (!(depth > 0.0f)) return std::nullopt;
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(width),
                   (ndc.y + 1.0f) * 0.5f * static_cast<float>(height), depth);
}

}  // namespace tw::window
