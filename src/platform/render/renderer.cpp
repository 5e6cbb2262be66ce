#include "platform/render/renderer.h"

namespace tw::platform {

Material& Renderer::OwnMaterial() {
  if (!own_ || sharedMaterial != own_) {
    own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    sharedMaterial = own_;
  }
  return *own_;
}

}  // namespace tw::platform
