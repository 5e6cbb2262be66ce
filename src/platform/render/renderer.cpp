/*
 * Lists a renderer's scene-data fields and gives it a private material on demand.
 */
#include "platform/render/renderer.h"

#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"

namespace tw::platform {

void Renderer::Describe(FieldList<Renderer>& f) {
  f.Add("mesh", &Renderer::mesh);
  f.Add("sharedMaterial", &Renderer::sharedMaterial);
  f.Add("castShadows", &Renderer::castShadows);
  f.Add("receiveShadows", &Renderer::receiveShadows);
}

Material& Renderer::OwnMaterial() {
  // A differing pointer means sharedMaterial was reassigned since the last copy, so the new
  // material is copied; with none set, a default one is made.
  if (!own_ || sharedMaterial != own_) {
    own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    sharedMaterial = own_;
  }
  return *own_;
}

}  // namespace tw::platform
