// Which rectangles of the window to send for what was painted. An X server copies whole rows of
// a shared-memory image straight, and parts of rows by a way that costs about twice as much per
// pixel and more per rectangle: a band of rows painted over half its width or more goes whole.
#pragma once

#include <vector>

#include "platform/sdl/picture_scaling.h"

namespace lw {

// The painted rectangles, bands of rows (rectangles whose rows overlap) that are mostly painted
// widened to the whole output width `outW`.
std::vector<Rect> rectsToSend(std::vector<Rect> painted, int outW);

}  // namespace lw
