/*
 * Describes the skinned renderer's fields: those of Renderer first, then its root bone and
 * offscreen flag.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/data/field_list.h"

namespace tw::platform {

void SkinnedMeshRenderer::Describe(FieldList<SkinnedMeshRenderer>& f) {
  f.Include<Renderer>();
  f.Add("rootBone", &SkinnedMeshRenderer::rootBone);
  f.Add("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
}

}  // namespace tw::platform
