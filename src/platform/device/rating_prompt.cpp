/*
 * Passes ratingPage to the scene's Device and offers RateNow through a method table built on first
 * use and shared by all instances.
 */
#include "platform/device/rating_prompt.h"

#include "platform/device/device.h"
#include "platform/scene/scene.h"

namespace tw::platform {

void RatingPrompt::RateNow() {
  if (Device* device = scene.GetSystem<Device>()) device->RequestRating(ratingPage);
}

const MethodTable& RatingPrompt::Methods() const {
  static const MethodTable table([](MethodTable& t) { t.Add("RateNow", &RatingPrompt::RateNow); });
  return table;
}

}  // namespace tw::platform
