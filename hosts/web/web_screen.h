// The machine's picture in the page's canvas: painted by the window's painter into an RGBA buffer
// of the canvas's size, and only the rows that changed are sent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "hosts/common/picture_painter.h"

namespace lw {

class WebScreen {
 public:
  // Take over what the machine changed since the last call.
  void collect(Platform& pf);
  // Something waits to be shown.
  bool pending() const;
  // Show what waits; true when the canvas was updated.
  bool present(const Platform& pf);
  // Everything is to be painted again (a new run, a new canvas size).
  void invalidate() { invalidated_ = true; }

 private:
  PicturePainter painter_;
  std::vector<std::uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  DirtyArea dirty_;
  bool paletteChanged_ = false;
  bool invalidated_ = true;
};

}  // namespace lw
