// The full-screen face: stars over the whole screen.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Set the face up and run its passes for ever.
[[noreturn]] void enterFullScreenFace(ClockState& s);

}  // namespace lw
