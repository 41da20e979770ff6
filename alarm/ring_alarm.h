// The alarm's tone sweep, repeated until a key, and the 430-second snooze it then starts.
#pragma once

#include "app/clock_state.h"

namespace lw {

// Seconds from the key that stops the ringing to the next ringing.
inline constexpr int snoozeSeconds = 430;

// Ring until a key is read (which starts the snooze timer) or the alarm is found off; then clear
// the current viewport.
void ringAlarm(ClockState& s);

}  // namespace lw
