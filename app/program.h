// The program from start-up to its end.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Start-up, then the dispatcher: starts each target that a leave names, until the program ends.
// Returns the reason the program ended ("program", or the host's).
const char* runProgram(ClockState& s);

}  // namespace lw
