// LocalTime from the C library's broken-down time, for the backends.
#pragma once

#include <ctime>

#include "platform/platform.h"

namespace lw {

// The civil fields of tm with the fraction of the current second.
inline LocalTime localTimeOf(const std::tm& tm, double fraction) {
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.fraction = fraction;
  return t;
}

}  // namespace lw
