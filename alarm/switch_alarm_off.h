// F7: alarm and snooze off, "OFF" on the alarm line.
#pragma once

#include "app/clock_state.h"

namespace lw {

// The windowed face's F7 handler: strip of row 25 repainted blue.
void switchAlarmOffWindowed(ClockState& s);
// The full-screen face's F7 handler: strip of row 25 repainted black.
void switchAlarmOffFullScreen(ClockState& s);

}  // namespace lw
