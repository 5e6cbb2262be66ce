#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}

namespace tw::wildlife {

class EnemyBehaviorController;

// The perimeter trigger of a wild animal: forwards who enters and leaves to its controller.
class PerimeterDetectionScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<PerimeterDetectionScript>& fields);
  std::string_view TypeName() const override { return "PerimeterDetectionScript"; }

  platform::Ref<EnemyBehaviorController> myBehaviorController;

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace tw::wildlife
