// Where the window goes on the desktop: its size in whole multiples of 640x480, centred in the
// usable area with its decorations.
#pragma once

#include "hosts/common/picture_scaling.h"

namespace lw {

// The window manager's frame around the window, in pixels.
struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The largest whole multiple of 640x480 whose window, frame included, fits the area; at least 1.
int fittingWindowScale(const Rect& area, const Borders& borders);

// The window's own area of w x h placed so that it and its frame are centred in the area; kept
// from leaving the area's top-left when it is larger.
Rect centredWindow(const Rect& area, const Borders& borders, int w, int h);

}  // namespace lw
