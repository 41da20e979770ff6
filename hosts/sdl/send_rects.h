// Which rectangles of the window to send for what was painted. An X server copies whole rows of
// a shared-memory image straight, and parts of rows by a way that costs about twice as much per
// pixel and more per rectangle: a band of rows painted over half its width or more goes whole.
#pragma once

#include <vector>

#include "hosts/common/picture_scaling.h"

namespace lw {

// The painted rectangles, each sent by a request of its own: bands of rows (rectangles whose rows
// overlap) that are mostly painted widened to the whole output width `outW`, and past a few dozen
// rectangles only the bands' bounding boxes.
std::vector<Rect> rectsToSend(std::vector<Rect> painted, int outW);

// The painted rectangles as the clip of one request: all of them, up to a few thousand (the
// server's cost per clip rectangle is small against a request's); past that, the bands.
std::vector<Rect> clipToSend(std::vector<Rect> painted);

}  // namespace lw
