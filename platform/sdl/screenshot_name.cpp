/*
 * Builds a file name from a local time and counts up from 2 until the caller's test finds it free.
 */
#include "platform/sdl/screenshot_name.h"

#include <cstdio>

namespace lw {

std::string screenshotName(const LocalTime& time, const std::function<bool(const std::string&)>& taken) {
  char stem[48];
  // The remainders limit the digits, so the stem fits.
  std::snprintf(stem, sizeof stem, "lumenwatch-%04d%02d%02d-%02d%02d%02d", time.year % 10000,
                time.month % 100, time.day % 100, time.hour % 100, time.minute % 100,
                time.second % 100);
  std::string name = std::string(stem) + ".png";
  for (int n = 2; taken(name); ++n) name = std::string(stem) + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace lw
