#include "platform/data/register_platform_components.h"

#include "platform/device/rating_prompt.h"

namespace tw::platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  registry.Register<RatingPrompt>("RatingPrompt");
}

}  // namespace tw::platform
