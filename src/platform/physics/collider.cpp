/*
 * Passes a collider's enable, disable and destroy events on to the scene's PhysicsWorld, and does
 * nothing while none has been found.
 */
#include "platform/physics/collider.h"

#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace tw::platform {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  if (world_) world_->ForgetCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return state_->registered ? state_->body : nullptr; }

void Collider::OnEnable() {
  // Looked up again on each enable until found, then kept for the later calls.
  if (!world_) world_ = scene.GetSystem<PhysicsWorld>();
  if (world_) world_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this, true);
}

void Collider::OnDestroy() {
  if (world_) world_->DestroyCollider(*this);
}

}  // namespace tw::platform
