// F5 and F6: the drift speed of the stars, as the number of empty steps after each pass.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Change of delayCount per F5 or F6.
inline constexpr int delayStep = 50;
// The largest delayCount, the slowest drift.
inline constexpr int delayCountMax = 10'000;

// The F5 handler: delayCount down by 50, "MAX SPEED" for a second at 0.
void speedUp(ClockState& s);
// The F6 handler: delayCount up by 50, "MINIMUM SPEED" for a second at 10000.
void slowDown(ClockState& s);

}  // namespace lw
