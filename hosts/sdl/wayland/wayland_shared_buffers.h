// The window's picture in memory shared with the Wayland compositor, on the window's surface (ours
// or SDL's). SDL's own Wayland window has no surface in memory: it draws every frame whole through
// OpenGL, which without a graphics card costs most of a core. Here only what changed is painted and
// damaged, and a frame is painted only once the compositor has shown the last one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "hosts/common/picture_scaling.h"

struct wl_display;
struct wl_surface;

namespace lw {

class WaylandSharedBuffers {
 public:
  // Ready to show on `surface` of `display`; nullptr where the compositor shares no memory or takes
  // no damage in buffer pixels.
  static std::unique_ptr<WaylandSharedBuffers> open(wl_display* display, wl_surface* surface);
  WaylandSharedBuffers(const WaylandSharedBuffers&) = delete;
  WaylandSharedBuffers& operator=(const WaylandSharedBuffers&) = delete;
  // Call while the surface and the display still exist.
  ~WaylandSharedBuffers();

  // The compositor has shown the last frame sent and a buffer is free: a new frame is worth painting.
  bool ready();
  // A buffer, `width` x `height`, to paint in, holding the last frame sent; made anew (contents
  // undefined) when the size changed. nullptr when none can be made.
  std::uint32_t* pixels(int width, int height);
  // Pixels from one row of the buffers to the next.
  int pitch() const;
  // Where the channels sit in a pixel.
  PixelLayout layout() const;
  // Show the buffer last given by pixels, these rectangles of it changed, without waiting.
  void send(const std::vector<Rect>& rects);

 private:
  struct Connection;  // the Wayland side, kept out of this header
  explicit WaylandSharedBuffers(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> wl_;
};

}  // namespace lw
