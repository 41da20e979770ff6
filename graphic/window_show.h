// "2-WINDOW": figures in a framed window, a clock text below it.
#pragma once

#include <string>
#include <string_view>

#include "app/clock_state.h"

namespace lw {

// The 12-hour clock text ("hh:mm AM", a blank before a one-digit hour) of a "hh:mm:ss" time;
// keeps showClockHour and showClockHourText.
std::string showClockText(ShowState& show, std::string_view timeOfDay);
// Print the clock text under the window, without a line end.
void drawShowClock(ClockState& s);
// Frame, then for ever: a random border colour, the clock, W1, W2 and W3.
[[noreturn]] void runWindowShow(ClockState& s);

}  // namespace lw
