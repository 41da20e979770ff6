// The framed face: stars in a window above the alarm panel.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Draw the face afresh and run its passes for ever.
[[noreturn]] void enterWindowedFace(ClockState& s);

}  // namespace lw
