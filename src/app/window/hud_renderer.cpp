/*
 * Uploads the triangles built by the HUD painter each frame and draws them in a single call with
 * alpha blending. Init must succeed once with the GL functions loaded and a context current; it
 * builds the shader, the vertex layout and the font atlas that Draw then reuses. Depth testing is
 * off while drawing, so the painter's order alone decides what covers what.
 */
#include "app/window/hud_renderer.h"

#include <cstddef>

#include "app/window/bitmap_font.h"
#include "app/window/gl_api.h"

namespace tw::window {
namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas holds coverage in its red channel, which scales only the alpha; the colour comes from
// the vertices.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uAtlas;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace

// Without loaded GL functions there is nothing to delete and no pointer to call. Otherwise the
// context must still be current.
HudRenderer::~HudRenderer() {
  if (!gl.DeleteBuffers) return;
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  if (atlas_) gl.DeleteTextures(1, &atlas_);
}

bool HudRenderer::Init(std::string& error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.EnableVertexAttribArray(0);
  // Records the currently bound vertex buffer in the vertex array, so both must be bound
  // beforehand.
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex), nullptr);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                         reinterpret_cast<const void*>(offsetof(HudVertex, u)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                         reinterpret_cast<const void*>(offsetof(HudVertex, r)));
  gl.BindVertexArray(0);
  const std::vector<uint8_t> atlas = BitmapFont::Atlas();
  gl.GenTextures(1, &atlas_);
  gl.BindTexture(GL_TEXTURE_2D, atlas_);
  // Atlas rows are tightly packed bytes; the default alignment of 4 would misread widths that are
  // not multiples of 4.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, BitmapFont::kGlyphs * BitmapFont::kCellWidth,
                BitmapFont::kCellHeight, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void HudRenderer::Draw(const platform::Scene& scene, glm::ivec2 screen) {
  painter_.Paint(scene, glm::vec2(screen));
  const std::vector<HudVertex>& v = painter_.Vertices();
  if (v.empty()) return;
  gl.Viewport(0, 0, screen.x, screen.y);
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", glm::vec2(screen));
  program_.Set("uAtlas", 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, atlas_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Replaces the whole buffer, so its size follows the vertex count.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(HudVertex)), v.data(),
                GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  gl.Enable(GL_DEPTH_TEST);
}

}  // namespace tw::window
