#pragma once

#include "platform/data/component_registry.h"

namespace tw::platform {

// Registers the engine's own component types under the names scene data uses for them.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace tw::platform
