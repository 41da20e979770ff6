// Civil date and time from seconds since the epoch, with the C library's conversion done once per
// whole minute of UTC: zones change their offset only on whole minutes, so the seconds within a
// minute follow from its start.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/platform.h"

namespace lw {

class MinuteClock {
 public:
  using Convert = std::tm* (*)(const std::time_t*, std::tm*);  // localtime_r, or civilFields for no zone
  explicit MinuteClock(Convert convert) : convert_(convert) {}

  // The date and time `wholeSeconds` after the epoch, `fraction` (0 <= fraction < 1) into the second.
  LocalTime at(std::int64_t wholeSeconds, double fraction);

 private:
  Convert convert_;
  std::int64_t minute_ = INT64_MIN;  // of the fields below
  std::tm start_{};                  // at the start of that minute
};

}  // namespace lw
