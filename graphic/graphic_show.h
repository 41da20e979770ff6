// The graphic show: set-up screens, figures, and the way back to the face.
#pragma once

#include "app/clock_state.h"

namespace lw {

// The F3 handler's target: runs the show until its end leaves for the face.
[[noreturn]] void runGraphicShow(ClockState& s);

}  // namespace lw
