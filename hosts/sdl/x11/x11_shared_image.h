// The window's picture in memory shared with the X server, sent on a connection of our own. SDL's
// own shared-memory path waits for a round trip to the server after every frame; here a frame is
// sent without waiting, and the memory is painted again only once the server has told (by an
// event that wakes nobody) that it has read it.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "hosts/common/picture_scaling.h"

namespace lw {

class X11SharedImage {
 public:
  // Ready to show into `window`; nullptr off X11, without shared memory (a remote server) or
  // without a 32-bit window of direct or true colour.
  static std::unique_ptr<X11SharedImage> open(SDL_Window* window);
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;
  ~X11SharedImage();

  // The image, `width` x `height`, to paint in, once the server has read what was sent last;
  // made anew (contents undefined) when the size changed. nullptr when it cannot be made.
  std::uint32_t* pixels(int width, int height);
  // Pixels from one row of the image to the next.
  int pitch() const;
  // Where the channels sit in a pixel.
  PixelLayout layout() const { return layout_; }
  // Send these rectangles of the image to the window, without waiting.
  void send(const std::vector<Rect>& rects);

 private:
  struct Connection;  // the X side, kept out of this header
  explicit X11SharedImage(std::unique_ptr<Connection> connection);
  void awaitRead();  // until the server has read the last image sent
  void release();    // the image and its memory

  std::unique_ptr<Connection> x_;
  PixelLayout layout_;
  bool sending_ = false;  // sent, and not yet told it was read
};

}  // namespace lw
