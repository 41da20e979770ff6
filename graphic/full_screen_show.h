// "1-FULL SCREEN": figures over the whole screen, drawn over the prompt.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Draw F1 (three passes) or F2 at random, for ever; only the show's end leaves it.
[[noreturn]] void runFullScreenShow(ClockState& s);

}  // namespace lw
