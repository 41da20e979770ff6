/*
 * Converts between calendar fields and a count of seconds from 1970 in both directions, by day
 * arithmetic on chrono's Gregorian calendar with no zone or daylight saving applied.
 */
#include "hosts/common/civil_time.h"

#include <chrono>

namespace lw {

namespace {
using namespace std::chrono;
constexpr int monthsPerYear = 12;

// The quotient rounded down, so that a negative count carries into the unit before.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
}  // namespace

std::int64_t civilSeconds(const LocalTime& t) {
  const std::int64_t months = std::int64_t(t.month) - 1;
  // Month 0 of 2024 gives months -1, carried as year 2023 and month 12.
  const std::int64_t year = t.year + floorDiv(months, monthsPerYear);
  const auto month = unsigned(months - floorDiv(months, monthsPerYear) * monthsPerYear + 1);
  // Starting from day 1 keeps the date valid; the day is added as a count, so 31 April becomes 1
  // May.
  const sys_days first = std::chrono::year(int(year)) / std::chrono::month(month) / 1;
  const sys_seconds at = first + days(t.day - 1) + hours(t.hour) + minutes(t.minute) + seconds(t.second);
  return at.time_since_epoch().count();
}

std::tm* civilFields(const std::time_t* at, std::tm* out) {
  const sys_seconds time{seconds(*at)};
  // Rounding down, not toward zero, keeps the clock part non-negative: -1 second is 23:59:59 on 31
  // December 1969.
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{time - day};
  *out = std::tm{};
  out->tm_year = int(date.year()) - 1900;
  out->tm_mon = int(unsigned(date.month())) - 1;
  out->tm_mday = int(unsigned(date.day()));
  out->tm_hour = int(clock.hours().count());
  out->tm_min = int(clock.minutes().count());
  out->tm_sec = int(clock.seconds().count());
  out->tm_wday = int(weekday(day).c_encoding());
  out->tm_yday = int((day - sys_days(date.year() / January / 1)).count());
  return out;
}

}  // namespace lw
