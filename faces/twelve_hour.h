// The 12-hour clock shared by the faces and the show: hour values, AM/PM and the padded hour.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace lw {

inline constexpr int noonHour = 12;

// The hour 0..23 of a "hh:mm:ss" time text.
inline int hourOfTime(std::string_view timeOfDay) {
  int hour = 0;
  std::from_chars(timeOfDay.data(), timeOfDay.data() + 2, hour);
  return hour;
}

// The hour with 12 taken off after noon; midnight stays 0 and noon 12, as the faces keep it.
constexpr int hourLessNoon(int hour) { return hour > noonHour ? hour - noonHour : hour; }

// Whether the hour reads "12" on the clock: midnight or noon.
constexpr bool twelveOClock(int hour) { return hour == 0 || hour == noonHour; }

// The hour 1..12 a 12-hour clock shows for the hour 0..23.
constexpr int clockHour(int hour) { return twelveOClock(hour) ? noonHour : hourLessNoon(hour); }

// " AM" before noon, " PM" from noon on.
constexpr std::string_view halfDayText(int hour) { return hour >= noonHour ? " PM" : " AM"; }

// A 12-hour value in two characters: a blank before a one-digit hour.
inline std::string paddedHour(int hour) {
  std::string text = std::to_string(hour);
  if (text.size() < 2) text.insert(0, 1, ' ');
  return text;
}

}  // namespace lw
