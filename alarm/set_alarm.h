// F2: ask for the alarm time on the alarm line and arm the alarm.
#pragma once

#include "app/clock_state.h"

namespace lw {

// The F2 handler: hour, minute and half-day prompts, stored as typed (but "am" and "pm" as "AM"
// and "PM"); the alarm is on, not snoozing.
void setAlarm(ClockState& s);

}  // namespace lw
