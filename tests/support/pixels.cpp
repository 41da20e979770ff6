/*
 * Reads the machine's screen back for tests, as a count of lit pixels or as the rows written.
 */
#include "tests/support/pixels.h"

#include <algorithm>

namespace lw::test {

int litPixels(const Platform& pf) { return litPixels(pf, {0, 0, pf.width() - 1, pf.height() - 1}); }

int litPixels(const Platform& pf, PixelArea area) {
  int count = 0;
  // Edges are inclusive, so the clip stops at height - 1; an area wholly off the screen counts 0.
  for (int y = std::max(area.top, 0); y <= std::min(area.bottom, pf.height() - 1); ++y)
    for (int x = std::max(area.left, 0); x <= std::min(area.right, pf.width() - 1); ++x)
      count += pf.pixel(x, y) != 0;
  return count;
}

DirtyRows takeDirtyRows(Platform& pf) {
  DirtyArea area;
  pf.takeDirtyArea(area);
  return area.rows();
}

}  // namespace lw::test
