// The framed face: stars in a window above the alarm panel.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Draw the face afresh and run its passes for ever.
[[noreturn]] void enterWindowedFace(ClockState& s);

// The set-up alone: keys armed, frame, surround, alarm panel and lights drawn, counters reset.
void setUpWindowedFace(ClockState& s);
// One pass of the face's loop; ends the program at Escape.
void windowedPass(ClockState& s);

}  // namespace lw
