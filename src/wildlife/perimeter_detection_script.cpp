#include "wildlife/perimeter_detection_script.h"

#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "wildlife/enemy_behavior_controller.h"

namespace tw::wildlife {

void PerimeterDetectionScript::Describe(platform::FieldList<PerimeterDetectionScript>& f) {
  f.Add("myBehaviorController", &PerimeterDetectionScript::myBehaviorController);
}

void PerimeterDetectionScript::Awake() {
  // The perimeter sits on a child of the animal; default to the animal it belongs to.
  if (!myBehaviorController)
    myBehaviorController = gameObject.GetComponentInParent<EnemyBehaviorController>();
}

void PerimeterDetectionScript::OnTriggerEnter(platform::Collider& other) {
  if (EnemyBehaviorController* c = myBehaviorController.Get()) c->PerimeterBreach(other);
}

void PerimeterDetectionScript::OnTriggerExit(platform::Collider& other) {
  if (EnemyBehaviorController* c = myBehaviorController.Get()) c->PerimeterExit(other);
}

}  // namespace tw::wildlife
