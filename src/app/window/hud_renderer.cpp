/*
 * Draws a painted batch over the frame as one list of triangles, with a single shader and a single
 * texture, the text atlas. Init needs a current context that passed CheckGl and must succeed
 * before Draw is called. Draw sends the frame's vertices and, when the atlas has changed, its
 * texels too.
 */
#include "app/window/hud_renderer.h"

#include <cstddef>

#include "app/window/gl_api.h"

namespace tw::window {
namespace {

// Maps pixels to clip space: on a 1920 wide screen x = 960 becomes 0. Nothing is flipped, as y
// already points up.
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

// The atlas holds coverage in its red channel, which scales only the alpha; the colour stays
// unmultiplied, as the blend function in Draw expects.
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

HudRenderer::~HudRenderer() {
  // Without a checked context there are no objects to free, and a GL call could not be resolved.
  if (!GlReady()) return;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool HudRenderer::Init(std::string& error, std::string& fontProblem) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  // A font that does not open is reported through fontProblem but does not make Init fail.
  text_.Open(fontProblem);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set, since each of them records the buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                        reinterpret_cast<const void*>(offsetof(HudVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                        reinterpret_cast<const void*>(offsetof(HudVertex, r)));
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows are packed single bytes; the default alignment of 4 would skew the picture if kSize were
  // not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, TextAtlas::kSize, TextAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               text_.Texels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  text_.MarkClean();
  return true;
}

void HudRenderer::Draw(const PaintBatch& batch, glm::ivec2 screen) {
  const std::vector<HudVertex>& v = batch.Vertices();
  if (v.empty()) return;
  glViewport(0, 0, screen.x, screen.y);
  // With no depth test the order in the batch alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", glm::vec2(screen));
  program_.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Painting may have added glyphs since the last upload, so the atlas is brought up to date
  // before the triangles that sample it are drawn.
  if (text_.Dirty() && !text_.Texels().empty()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, TextAtlas::kSize, TextAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                    text_.Texels().data());
    text_.MarkClean();
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(HudVertex)), v.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  // Only the depth test is put back; blending and the viewport stay as set here.
  glEnable(GL_DEPTH_TEST);
}

}  // namespace tw::window
