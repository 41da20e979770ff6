// A calendar without time zones, by std::chrono: the same on every system, and right before 1970,
// where some C libraries' conversions fail.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/platform.h"

namespace lw {

// Whole seconds since 1970-01-01 00:00:00 of the date and time `t` (its fraction left out); fields
// out of range carry over, as timegm's do.
std::int64_t civilSeconds(const LocalTime& t);
// The date and time `*seconds` after 1970-01-01 00:00:00 into `out`, weekday and day of the year
// included; `out`. The signature of gmtime_r, for a MinuteClock.
std::tm* civilFields(const std::time_t* seconds, std::tm* out);

}  // namespace lw
