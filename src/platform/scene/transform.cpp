/*
 * Computes world placement on demand from an object's local position, rotation and scale and its
 * chain of parents, and keeps parent and child links in step. World getters recurse up to the root
 * and cache nothing, so a parent's move shows at once in its descendants. World setters convert
 * into the parent's space and end in the local setters, which refuse non-finite input and bump the
 * change count.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// A quaternion of near-zero length has no direction to keep, so it becomes the identity instead of
// a division by almost zero.
glm::quat Normalized(const glm::quat& q) {
  float len = glm::length(q);
  return len > math::kEpsilon ? q / len : glm::quat(1, 0, 0, 0);
}
glm::vec3 SafeInverse(const glm::vec3& s) {
  // A flattened axis inverts to 0 rather than infinity: scale (2, 0, 4) gives (0.5, 0, 0.25).
  auto inv = [](float v) { return std::abs(v) > math::kEpsilon ? 1.0f / v : 0.0f; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}

}  // namespace

// Non-finite values are refused: one NaN would spread through physics and the camera.
void Transform::SetLocalPosition(const glm::vec3& p) {
  if (!math::IsFinite(p)) return;
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  if (!math::IsFinite(q)) return;
  localRotation_ = Normalized(q);
  Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (!math::IsFinite(s)) return;
  localScale_ = s;
  Touch();
}

glm::vec3 Transform::LocalEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

glm::vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
  // Normalized at each level so that rounding does not build up down a deep hierarchy.
  return parent_ ? Normalized(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * Normalized(q) : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  if (!parent_ || parent_->parent_) {
    SetPosition(p);
    SetRotation(q);
    return;
  }
  // Under a root the parent's rotation is its local one, which both need inverted.
  const glm::quat toParent = glm::inverse(parent_->localRotation_);
  // Undoes the parent's translation, then rotation, then scale. With an unrotated parent at x = 10
  // and scale 2, world x = 14 becomes local x = 2.
  SetLocalPosition(SafeInverse(parent_->localScale_) * (toParent * (p - parent_->localPosition_)));
  SetLocalRotation(toParent * Normalized(q));
}

glm::vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(math::Euler(degrees)); }

glm::vec3 Transform::LossyScale() const {
  // A product per axis that ignores rotation, so it is inexact when a rotated child sits under a
  // non-uniformly scaled parent.
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // Read right to left: scale, rotate, translate, the same order as TransformPoint.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

void Transform::SetForward(const glm::vec3& forward) {
  SetRotation(math::LookRotation(forward, glm::vec3(0, 1, 0)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // The ancestors are undone first, from the root down, the reverse of TransformPoint's climb.
  glm::vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeInverse(localScale_) * (glm::inverse(localRotation_) * (p - localPosition_));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
  // Leaves out translation, but unlike TransformDirection applies scale.
  glm::vec3 v = localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformVector(v) : v;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat r = math::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  float len = glm::length(axis);
  // Written as a negation so that a NaN length is refused too.
  if (!(len > math::kEpsilon)) return;
  glm::quat r = glm::angleAxis(glm::radians(degrees), axis / len);
  // Turns the offset from the pivot: 90 degrees about +y around the origin takes (1, 0, 0) to (0,
  // 0, -1).
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 d = worldTarget - Position();
  if (!(glm::length(d) > math::kEpsilon)) return;
  SetRotation(math::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A parent inside our own subtree would make a cycle.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;
  }
  // Read before the links change, since all three are derived through the old parent.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 gives local scale 3.
    SetLocalScale(scale * SafeInverse(ps));
  }
  // Counts the move even when no setter ran above. Otherwise the count rises by several, so
  // compare it for difference only.
  Touch();
  gameObject.scene.RefreshActivity(gameObject);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    // "a/b" takes the first child named "a", then searches its children for "b". A trailing slash
    // is ignored, and an empty path yields null.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject.name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  // Relies on the parent's list holding this transform, which SetParent maintains.
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace tw::platform
