// The alarm check of the faces: the 12-hour time text compared with the alarm's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/clock_state.h"

namespace lw {

// How far back a check looks for alarm minutes it has not compared yet.
inline constexpr std::int64_t catchUpMinutes = 60;

// The 12-hour text the alarm is compared with: hour 1..12 without leading zero, ":", the minutes
// as given, " AM" or " PM" ("7:05 AM", "12:30 PM").
std::string alarmTimeText(int hour, std::string_view minutes);

// Build the time text and alarmText; ring when alarmText equals the text of the current minute or
// of a minute passed since the previous check (at most an hour back), while on and not snoozing.
void checkAlarmTime(ClockState& s);

// Note the minute in which an alarm was switched on, so that the next check compares it too.
void noteAlarmStored(ClockState& s);

}  // namespace lw
