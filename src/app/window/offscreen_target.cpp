/*
 * Owns a frame buffer with a colour and a depth buffer, all made anew whenever the size changes.
 * Resize has to succeed first; Bind then directs drawing here, and Present or ReadRgb takes the
 * finished picture out. Present leaves the window's frame buffer bound, so Bind is needed again
 * before the next picture is drawn.
 */
#include "app/window/offscreen_target.h"

#include <cstring>

#include "app/window/gl_api.h"

namespace tw::window {

OffscreenTarget::~OffscreenTarget() { Free(); }

void OffscreenTarget::Free() {
  // Without GL there is nothing to call, so the names are left alone. After a real delete they
  // become 0, which makes a second Free harmless.
  if (!GlReady()) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool OffscreenTarget::Resize(int width, int height) {
  if (width < 1 || height < 1) return false;
  // An unchanged size costs nothing, so this can be called every frame.
  if (fbo_ && width == width_ && height == height_) return true;
  Free();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A refusal also drops the earlier picture: the size is back at 0 by 0 and the next call starts
  // from scratch.
  if (!ok) {
    Free();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::Present(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Scales smoothly when the two sizes differ. Only colour is copied, as GL allows linear
  // filtering for no other buffer.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> OffscreenTarget::ReadRgb() const {
  const size_t row = static_cast<size_t>(width_) * 3;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // GL pads rows to 4 bytes by default: at a width of 5, a row of 15 bytes would take 16 and run
  // past the vector's end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom up; pictures top down.
  std::vector<uint8_t> line(row);
  // Swaps rows from both ends towards the middle; with 5 rows, 0 and 4 then 1 and 3 change places
  // and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = pixels.data() + row * static_cast<size_t>(y);
    uint8_t* b = pixels.data() + row * static_cast<size_t>(height_ - 1 - y);
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return pixels;
}

}  // namespace tw::window
