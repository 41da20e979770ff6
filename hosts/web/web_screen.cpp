/*
 * Paints the picture's changes into a buffer of the canvas's size and sends the page the painted
 * rectangles; the size last painted is kept, so that a resize counts as a change.
 */
#include "hosts/web/web_screen.h"

#include "hosts/web/page.h"

namespace lw {

namespace {
// ImageData holds R, G, B, A bytes: little-endian words with red lowest.
constexpr PixelLayout canvasLayout{0, 8, 16, 0xFF000000u};
}  // namespace

bool WebScreen::pending() const {
  int width = 0, height = 0;
  lw_canvas_size(&width, &height);
  return changes_.pending() || width != width_ || height != height_;
}

bool WebScreen::present(const Platform& pf) {
  int width = 0, height = 0;
  lw_canvas_size(&width, &height);
  // Left before the size is stored or changes_ is painted, so what waits is still there for a
  // later call.
  if (width <= 0 || height <= 0) return false;
  width_ = width, height_ = height;
  pixels_.resize(std::size_t(width) * std::size_t(height));
  PaintTarget target{pixels_.data(), width, height, width, canvasLayout, pixels_.data()};
  std::vector<Rect> painted = changes_.paint(pf, target);
  for (const Rect& r : painted) lw_present(pixels_.data(), width, height, r.x, r.y, r.w, r.h);
  return !painted.empty();
}

}  // namespace lw
