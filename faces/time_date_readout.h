// The "TIME" and "DATE" readout on text rows 27 and 28.
#pragma once

#include <string>
#include <string_view>

#include "app/clock_state.h"

namespace lw {

// The 11-character 12-hour time with seconds of "hh:mm:ss": " 7:05:33 AM", "12:00:10 PM".
std::string readoutTimeText(std::string_view timeOfDay);

// Print the headings, the time and the date, all in colour 12.
void drawTimeDateReadout(ClockState& s);

}  // namespace lw
