// Start-up, the title screen and the face menu.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Mode, drift speed, both star tables, flags and counters; the title follows.
void startUp(ClockState& s);
// Title, boxes and menu, then the face menu: "1", "2" or Escape. Leaves; never returns.
[[noreturn]] void titleScreen(ClockState& s);

}  // namespace lw
