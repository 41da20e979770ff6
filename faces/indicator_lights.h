// The blinking lights of the windowed face: twelve squares, six discs and the F1 caption.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Draw every square and disc in a new random colour and the caption in the last square's light
// number; leaves the viewport on the star window.
void drawIndicatorLights(ClockState& s);

}  // namespace lw
