/*
 * Owns a frame buffer with a colour and a depth buffer, copies its picture to the window and reads
 * it back as bytes. Resize has to succeed before Bind, Present or ReadRgb have a picture to work
 * with; a frame then binds, draws and presents. Resize, Present and ReadRgb leave frame buffer 0
 * bound for reading, so drawing after a Resize needs a Bind.
 */
#include "app/window/offscreen_target.h"

#include <cstring>

#include "app/window/gl_api.h"

namespace tw::window {

OffscreenTarget::~OffscreenTarget() { Free(); }

void OffscreenTarget::Free() {
  // Without GL's functions loaded there is nothing to call, so a target can be destroyed before
  // that.
  if (!gl.DeleteFramebuffers) return;
  if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
  if (color_) gl.DeleteRenderbuffers(1, &color_);
  if (depth_) gl.DeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Free harmless and force the next Resize to build again.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool OffscreenTarget::Resize(int width, int height) {
  // A minimised window can report no size; the old buffers are kept then.
  if (width < 1 || height < 1) return false;
  if (fbo_ && width == width_ && height == height_) return true;
  // The old buffers go first, so a failure below leaves no target rather than the previous one.
  Free();
  gl.GenFramebuffers(1, &fbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.GenRenderbuffers(1, &color_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl.GenRenderbuffers(1, &depth_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Free();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void OffscreenTarget::Bind() const { gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::Present(int windowWidth, int windowHeight) const {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Copies colour only, since linear filtering is not allowed for depth; the picture is stretched
  // when the sizes differ.
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> OffscreenTarget::ReadRgb() const {
  const size_t row = static_cast<size_t>(width_) * 3;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
  // Before a successful Resize the size is 0 and the result is empty.
  if (pixels.empty()) return pixels;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // GL pads rows to 4 bytes by default: a width of 5 has 15 bytes, and the padded rows would
  // overrun the tightly packed buffer.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom up; pictures top down.
  std::vector<uint8_t> line(row);
  // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places and the
  // middle one stays.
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
