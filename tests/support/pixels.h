// Counting what a drawing left on the machine's screen.
#pragma once

#include "platform/platform.h"

namespace lw::test {

// A rectangle of screen pixels, edges included.
struct PixelArea {
  int left, top, right, bottom;
};

// The screen's pixels that are not colour 0.
int litPixels(const Platform& pf);
// The pixels inside `area` (clipped to the screen) that are not colour 0.
int litPixels(const Platform& pf, PixelArea area);
// The rows written since the last take (which clears them).
DirtyRows takeDirtyRows(Platform& pf);

}  // namespace lw::test
