/*
 * Works out the window's scale and position from the usable desktop area, allowing for the frame.
 */
#include "hosts/common/window_placement.h"

#include <algorithm>

namespace lw {

int fittingWindowScale(const Rect& area, const Borders& borders) {
  int byWidth = (area.w - borders.left - borders.right) / baseWindowWidth;
  int byHeight = (area.h - borders.top - borders.bottom) / baseWindowHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

Rect centredWindow(const Rect& area, const Borders& borders, int w, int h) {
  int outerW = w + borders.left + borders.right;
  int outerH = h + borders.top + borders.bottom;
  // In an area 1000 wide, a 640 window with borders of 10 starts at area.x + 170 + 10.
  int x = area.x + std::max(0, (area.w - outerW) / 2) + borders.left;
  int y = area.y + std::max(0, (area.h - outerH) / 2) + borders.top;
  return {x, y, w, h};
}

}  // namespace lw
