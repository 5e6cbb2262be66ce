#include "platform/data/register_platform_components.h"

namespace tw::platform {

void RegisterPlatformComponents(ComponentRegistry& /*registry*/) {}

}  // namespace tw::platform
