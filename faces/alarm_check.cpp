#include "faces/alarm_check.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "alarm/ring_alarm.h"
#include "faces/twelve_hour.h"

namespace lw {

namespace {
constexpr std::int64_t minutesPerDay = 24 * 60;

int numberAt(std::string_view text, std::size_t at, std::size_t length) {
  int value = 0;
  std::from_chars(text.data() + at, text.data() + at + length, value);
  return value;
}

// The local minute since 1970 of a "mm-dd-yyyy" date and a "hh:mm:ss" time.
std::int64_t minuteOf(std::string_view date, std::string_view time) {
  using namespace std::chrono;
  const year_month_day ymd{year{numberAt(date, 6, 4)}, month{unsigned(numberAt(date, 0, 2))},
                           day{unsigned(numberAt(date, 3, 2))}};
  const std::int64_t days = sys_days{ymd}.time_since_epoch().count();
  return days * minutesPerDay + numberAt(time, 0, 2) * 60 + numberAt(time, 3, 2);
}

// The clock read once: the time, and the minute it falls in. The date is read on both sides of the
// time so that a day turning over between the reads is put right.
struct ClockReading {
  std::string time;
  std::int64_t minute;
};

ClockReading readClock(Platform& pf) {
  const std::string before = pf.dateText();
  std::string time = pf.timeOfDay();
  const std::string after = pf.dateText();
  const bool morning = hourOfTime(time) < noonHour;
  const std::int64_t minute = minuteOf(morning ? after : before, time);
  return {std::move(time), minute};
}

std::string twoDigits(std::int64_t n) {
  return {char('0' + n / 10), char('0' + n % 10)};
}

// The time text of a local minute since 1970.
std::string alarmTimeTextOf(std::int64_t minute) {
  const std::int64_t ofDay = minute % minutesPerDay;
  return alarmTimeText(int(ofDay / 60), twoDigits(ofDay % 60));
}

// Whether alarmText is the text of a minute after the previous check and up to now, at most an hour
// back; when the clock went back, of now only.
bool alarmMinutePassed(const ClockState& s, std::int64_t now) {
  std::int64_t first = now;
  if (s.lastCheckMinute < now) first = std::max(s.lastCheckMinute + 1, now - catchUpMinutes);
  for (std::int64_t m = first; m < now; ++m)
    if (alarmTimeTextOf(m) == s.alarm.alarmText) return true;
  return s.timeText == s.alarm.alarmText;
}
}  // namespace

std::string alarmTimeText(int hour, std::string_view minutes) {
  std::string text = std::to_string(clockHour(hour));
  text += ':';
  text += minutes;
  text += halfDayText(hour);
  return text;
}

void checkAlarmTime(ClockState& s) {
  const ClockReading reading = readClock(s.pf);
  const int hour = hourOfTime(reading.time);
  s.hourValue = std::int16_t(hourLessNoon(hour));
  if (!twelveOClock(hour)) s.hourText = std::to_string(s.hourValue);
  s.timeText = alarmTimeText(hour, std::string_view(reading.time).substr(3, 2));
  AlarmState& a = s.alarm;
  a.alarmText = a.alarmHour + ":" + a.alarmMinute + " " + a.alarmHalfDay;
  const bool passed = alarmMinutePassed(s, reading.minute);
  s.lastCheckMinute = reading.minute;
  if (passed && a.snoozing == 0 && a.alarmOn == 1) ringAlarm(s);
}

void noteAlarmStored(ClockState& s) {
  s.lastCheckMinute = readClock(s.pf).minute - 1;
}

}  // namespace lw
