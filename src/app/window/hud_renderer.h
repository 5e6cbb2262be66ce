#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/window/paint_batch.h"
#include "app/window/shader_program.h"
#include "app/window/text_atlas.h"

namespace tw::window {

// Draws a batch of HUD triangles over the picture in one call, the text atlas as texture (sent
// again whenever new glyphs were added to it).
class HudRenderer {
 public:
  HudRenderer() = default;
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;
  ~HudRenderer();

  // False with a reason when the shaders are refused. Without a font the HUD draws no text
  // (`fontProblem` says why).
  bool Init(std::string& error, std::string& fontProblem);
  TextAtlas& Text() { return text_; }
  void Draw(const PaintBatch& batch, glm::ivec2 screen);

 private:
  TextAtlas text_;
  ShaderProgram program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned atlas_ = 0;
};

}  // namespace tw::window
