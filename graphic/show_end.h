// The show's end: its running time or F1, and the way back to the face.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Bind the timer (runMinutes as whole seconds, halves to even) and F1 to endGraphicShow; a running
// time outside the timer's range binds no timer.
void armShowEnd(ClockState& s);
// Timer off, F1 back to the key assignments, then leave for the face of faceMode.
[[noreturn]] void endGraphicShow(ClockState& s);

}  // namespace lw
