/*
 * Records where tracked objects stood after the last two physics steps and blends between the two
 * for drawing. PhysicsStep shifts each entry's current pose to previous, stores the new one and
 * drops entries that were not refreshed. DrawPose uses an entry only if it belongs to the latest
 * step and the object is still where that step left it; otherwise the actual pose is returned.
 * Drawing does not change the objects themselves.
 */
#include "app/window/pose_history.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

// One NaN would spread through the blend into the whole matrix, so such poses are not blended.
bool Finite(const Pose& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
         std::isfinite(p.rotation.w) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
         std::isfinite(p.rotation.z);
}

Pose PoseOf(const platform::GameObject& o) { return {o.transform.Position(), o.transform.Rotation()}; }

}  // namespace

PoseHistory& PoseHistory::Of(platform::Scene& scene) {
  if (auto* h = scene.GetSystem<PoseHistory>()) return *h;
  return scene.AddSystem<PoseHistory>(scene);
}

void PoseHistory::PhysicsStep(float /*stepLength*/) {
  // During the step that follows a count of 40 the entries are stamped 41, which equals the count
  // by the time frames are drawn.
  const int64_t step = scene_.time.fixedStepCount + 1;  // the count goes up after the systems ran
  scene_.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (!o.GetComponent<platform::Renderer>() && !o.GetComponent<platform::Rigidbody>()) return;
    const Pose now = PoseOf(o);
    auto [it, fresh] = entries_.try_emplace(&o);
    Entry& e = it->second;
    if (fresh || e.life.expired() || e.step != step - 1) {
      // New, or not seen last step (inactive a while): nothing to come from.
      e.life = o.Life();
      e.previous = now;
    } else {
      // Only an unbroken run reaches this: the same living object, stamped in the step just
      // before.
      e.previous = e.current;
    }
    e.current = now;
    e.step = step;
  });
  // Whatever was not stamped in this step has gone, turned inactive or lost its components.
  // Dropping it here keeps the map from growing.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.step != step || it->second.life.expired()) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

const PoseHistory::Entry* PoseHistory::Find(const platform::GameObject& o) const {
  auto it = entries_.find(&o);
  // The address alone proves nothing, since memory is reused; the object must be alive and the
  // stamp that of the latest step.
  if (it == entries_.end() || it->second.life.expired() || it->second.step != scene_.time.fixedStepCount) {
    return nullptr;
  }
  return &it->second;
}

Pose PoseHistory::DrawPose(const platform::GameObject& o) const {
  Pose actual = PoseOf(o);
  const Entry* e = Find(o);
  if (!e || !Finite(e->previous) || !Finite(e->current)) return actual;
  // With positions 2 and 4 and a fraction of 0.25 the object is drawn at 2.5.
  const float f = std::clamp(scene_.time.fixedStepFraction, 0.0f, 1.0f);
  // Exact equality: the pose is the step's very own, nothing since has touched it.
  if (actual.position == e->current.position &&
      glm::length(e->current.position - e->previous.position) <= kMaxBlendDistance) {
    actual.position = glm::mix(e->previous.position, e->current.position, f);
  }
  // Tested apart from the position, so a body turned after the step still moves smoothly.
  if (actual.rotation == e->current.rotation) {
    actual.rotation = glm::slerp(e->previous.rotation, e->current.rotation, f);
  }
  return actual;
}

glm::mat4 PoseHistory::DrawMatrix(const platform::GameObject& o) const {
  const glm::mat4 world = o.transform.LocalToWorldMatrix();
  const Pose actual = PoseOf(o);
  const Pose drawn = DrawPose(o);
  // Skips the round trip through the matrices, and its rounding, when nothing was blended.
  if (drawn.position == actual.position && drawn.rotation == actual.rotation) return world;
  // Undo the pose it stands in and put it in the drawn one: scale and any skew stay as they are.
  const glm::mat4 undo = glm::mat4_cast(glm::inverse(glm::normalize(actual.rotation))) *
                         glm::translate(glm::mat4(1.0f), -actual.position);
  const glm::mat4 redo =
      glm::translate(glm::mat4(1.0f), drawn.position) * glm::mat4_cast(glm::normalize(drawn.rotation));
  // Applied from right to left. An object at x 10 drawn at 9.5, unrotated, takes its point at 11
  // first to 1 and then to 10.5.
  return redo * undo * world;
}

}  // namespace tw::window
