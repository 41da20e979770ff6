// The full-screen face: stars over the whole screen.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Set the face up and run its passes for ever.
[[noreturn]] void enterFullScreenFace(ClockState& s);

// The set-up alone: keys armed, "ALARM" (and "OFF"), the caption, counters reset.
void setUpFullScreenFace(ClockState& s);
// One pass of the face's loop; ends the program at Escape.
void fullScreenPass(ClockState& s);

}  // namespace lw
