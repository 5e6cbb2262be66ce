#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace tw::platform {

// Marks where the scene is heard from (usually the camera). The master volume is the scene's
// AudioSystem listener volume.
class AudioListener : public Component {
 public:
  std::string_view TypeName() const override { return "AudioListener"; }
};

}  // namespace tw::platform
