#include "hosts/web/web_screen.h"

#include "hosts/web/page.h"

namespace lw {

namespace {
// ImageData holds R, G, B, A bytes: little-endian words with red lowest.
constexpr PixelLayout canvasLayout{0, 8, 16, 0xFF000000u};
}  // namespace

void WebScreen::collect(Platform& pf) {
  pf.takeDirtyArea(dirty_);
  if (pf.takePaletteChange()) paletteChanged_ = true;
}

bool WebScreen::pending() const {
  return invalidated_ || paletteChanged_ || !dirty_.empty();
}

bool WebScreen::present(const Platform& pf) {
  int width = 0, height = 0;
  lw_canvas_size(&width, &height);
  if (width <= 0 || height <= 0) return false;
  if (invalidated_ || width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    pixels_.assign(std::size_t(width) * std::size_t(height), canvasLayout.opaque);
    painter_.setOutput(width, height, canvasLayout);
  }
  MachineFrame frame{pf.pixels(), pf.width(), pf.height(), &pf.palette()};
  std::vector<Rect> painted = painter_.paint(frame, dirty_, paletteChanged_, pixels_.data(), width_);
  dirty_.clear();
  paletteChanged_ = false;
  invalidated_ = false;
  for (const Rect& r : painted) lw_present(pixels_.data(), width_, height_, r.x, r.y, r.w, r.h);
  return !painted.empty();
}

}  // namespace lw
