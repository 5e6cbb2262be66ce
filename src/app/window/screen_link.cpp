/*
 * Gives the scene's render and UI systems the window's pixel size, and gives the UI a projection
 * that looks the camera view up only when asked, at most once per frame count.
 */
#include "app/window/screen_link.h"

#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace tw::window {

const CameraView& ScreenLink::Cache::Get() {
  if (scene && scene->time.frameCount != frame) {
    frame = scene->time.frameCount;
    view = CameraView::Find(*scene, size.x, size.y);
  }
  return view;
}

void ScreenLink::Share(platform::Scene& scene, glm::ivec2 pixels) {
  pixels = glm::max(pixels, glm::ivec2(1));
  platform::RenderSystem& render = platform::RenderSystem::Of(scene);
  render.screenWidth = pixels.x;
  render.screenHeight = pixels.y;
  platform::UISystem& ui = platform::UISystem::Of(scene);
  ui.screenSize = glm::vec2(pixels);
  if (cache_->scene != &scene || cache_->size != pixels || !ui.worldToScreen) {
    cache_->scene = &scene;
    cache_->size = pixels;
    // Marks the cached view stale, so a resize within the same frame still gets a new one.
    cache_->frame = -1;
    ui.worldToScreen = [cache = cache_](const glm::vec3& p) { return cache->Get().WorldToScreen(p); };
  }
}

}  // namespace tw::window
