// The show's set-up screens: speed dialog, layout menu and running-time prompt.
#pragma once

#include <array>
#include <string>

#include "app/clock_state.h"

namespace lw {

// graphicSpeed for the dialog keys "1" (slowest machines) to "8" (fastest).
inline constexpr std::array<float, 8> speedTable = {0.3f,   0.08f,   0.01f,   0.005f,
                                                    0.002f, 0.0008f, 0.0005f, 0.0001f};

// Show the dialog until "1".."8" sets graphicSpeed, then save it; Escape ends the program.
void askGraphicSpeed(ClockState& s);
// Show the layout menu until "1" or "2" sets showLayout; Escape draws it again.
void chooseShowLayout(ClockState& s);
// Ask the running time in minutes into runMinutes; 0 asks for the speed again.
void askRunningTime(ClockState& s);

}  // namespace lw
