#include "hosts/common/minute_clock.h"

#include "hosts/common/local_time.h"

namespace lw {

namespace {
constexpr std::int64_t secondsPerMinute = 60;
}  // namespace

LocalTime MinuteClock::at(std::int64_t wholeSeconds, double fraction) {
  std::int64_t minute = wholeSeconds / secondsPerMinute - (wholeSeconds % secondsPerMinute < 0 ? 1 : 0);
  std::int64_t second = wholeSeconds - minute * secondsPerMinute;
  if (minute != minute_) {
    std::time_t start = std::time_t(minute * secondsPerMinute);
    convert_(&start, &start_);
    minute_ = minute;
  }
  std::tm tm = start_;
  // An offset of odd seconds (old local mean times) puts the minute's start mid-minute: ask afresh.
  if (tm.tm_sec != 0) {
    std::time_t whole = std::time_t(wholeSeconds);
    convert_(&whole, &tm);
  } else {
    tm.tm_sec = int(second);
  }
  return localTimeOf(tm, fraction);
}

}  // namespace lw
