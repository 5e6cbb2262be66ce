#pragma once

#include <cstdint>
#include <vector>

namespace tw::window {

// The picture is drawn into a frame buffer of our own and then copied to the window: a
// screenshot reads the very pixels the player sees, even from a window that is not shown.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // (Re)creates the buffers when the size changed; false when the driver refuses.
  bool Resize(int width, int height);
  void Bind() const;
  // Copies the picture to the window's frame buffer of the given size.
  void Present(int windowWidth, int windowHeight) const;
  // RGB rows, top row first.
  std::vector<uint8_t> ReadRgb() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Free();
  unsigned fbo_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tw::window
