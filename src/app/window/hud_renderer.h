#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/window/hud_painter.h"
#include "app/window/shader_program.h"

namespace tw::window {

// Draws the HUD painter's triangles over the picture: one batch, the font atlas as texture.
class HudRenderer {
 public:
  HudRenderer() = default;
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;
  ~HudRenderer();

  bool Init(std::string& error);
  void Draw(const platform::Scene& scene, glm::ivec2 screen);

 private:
  HudPainter painter_;
  ShaderProgram program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned atlas_ = 0;
};

}  // namespace tw::window
