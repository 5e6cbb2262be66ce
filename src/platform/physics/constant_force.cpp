/*
 * Feeds the four vectors to the object's Rigidbody at each fixed step, and does nothing without
 * one.
 */
#include "platform/physics/constant_force.h"

#include "platform/data/field_list.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

void ConstantForce::Describe(FieldList<ConstantForce>& f) {
  f.Add("force", &ConstantForce::force);
  f.Add("relativeForce", &ConstantForce::relativeForce);
  f.Add("torque", &ConstantForce::torque);
  f.Add("relativeTorque", &ConstantForce::relativeTorque);
}

void ConstantForce::FixedUpdate() {
  // Looked up every step rather than kept, so no pointer to a removed body is held between steps.
  Rigidbody* body = gameObject.GetComponent<Rigidbody>();
  if (!body) return;
  body->AddForce(force);
  body->AddRelativeForce(relativeForce);
  body->AddTorque(torque);
  body->AddRelativeTorque(relativeTorque);
}

}  // namespace tw::platform
