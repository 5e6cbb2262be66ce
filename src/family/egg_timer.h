#pragma once

#include "platform/scene/component.h"

namespace tw::family {

// The countdown of one egg: saves the time left every second and reports when it is ready.
class EggTimer : public platform::Component {
 public:
  std::string_view TypeName() const override { return "EggTimer"; }
  const platform::MethodTable& Methods() const override;

  int mateIndex = 0;
  int eggSpotIndex = 0;
  float timeLeft = 0.0f;
  bool isActive = false;

  void StartClock(int newEggIndex, int newEggSpotIndex, float newTimeRemaining);
  void SaveTimeLeft();
  void Update() override;
};

}  // namespace tw::family
