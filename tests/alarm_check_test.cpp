// The alarm check: the 12-hour time text, the match rule, and the minutes it catches up on.
#include <gtest/gtest.h>

#include "faces/alarm_check.h"
#include "tests/support/desk_clock.h"

namespace lw {
namespace {

using test::DeskClock;

LocalTime at(int hour, int minute, int second = 0, int day = 1) {
  return LocalTime{2024, 3, day, hour, minute, second};
}

void setAlarmParts(ClockState& s, std::string hour, std::string minute, std::string halfDay) {
  s.alarm.alarmOn = 1;
  s.alarm.snoozing = 0;
  s.alarm.alarmHour = std::move(hour);
  s.alarm.alarmMinute = std::move(minute);
  s.alarm.alarmHalfDay = std::move(halfDay);
}

// Check once; a key waits so that a ringing stops after its first cycle. True when it rang.
bool checkRings(DeskClock& c) {
  c.press("x");
  const std::size_t tonesBefore = c.host.tones.size();
  c.run([&] { checkAlarmTime(c.s); });
  return c.host.tones.size() > tonesBefore;
}

TEST(AlarmCheck, TimeTextOverAllHours) {
  const char* expected[24] = {"12:07 AM", "1:07 AM", "2:07 AM",  "3:07 AM", "4:07 AM", "5:07 AM",
                              "6:07 AM",  "7:07 AM", "8:07 AM",  "9:07 AM", "10:07 AM", "11:07 AM",
                              "12:07 PM", "1:07 PM", "2:07 PM",  "3:07 PM", "4:07 PM", "5:07 PM",
                              "6:07 PM",  "7:07 PM", "8:07 PM",  "9:07 PM", "10:07 PM", "11:07 PM"};
  for (int hour = 0; hour < 24; ++hour) {
    DeskClock c(at(hour, 7, 33));
    checkAlarmTime(c.s);
    EXPECT_EQ(c.s.timeText, expected[hour]) << hour;
    EXPECT_EQ(c.s.alarm.alarmText, ": ") << "rebuilt from the empty parts";
  }
}

TEST(AlarmCheck, MatchIsPlainTextEqualityWhileOnAndNotSnoozing) {
  struct Case {
    LocalTime now;
    const char *hour, *minute, *halfDay;
    std::int16_t alarmOn, snoozing;
    bool rings;
  } cases[] = {
      {at(18, 30, 0), "6", "30", "PM", 1, 0, true},
      {at(18, 30, 59), "6", "30", "PM", 1, 0, true},
      {at(18, 31, 0), "6", "30", "PM", 1, 0, false},
      {at(6, 30, 10), "6", "30", "PM", 1, 0, false},
      {at(0, 5, 0), "12", "05", "AM", 1, 0, true},
      {at(12, 5, 0), "12", "05", "PM", 1, 0, true},
      {at(7, 5, 0), "07", "05", "AM", 1, 0, false},  // leading zero
      {at(7, 5, 0), "7", "5", "AM", 1, 0, false},    // one-digit minute
      {at(7, 5, 0), "7", "05", "am", 1, 0, false},   // case
      {at(7, 5, 0), "7", "05", "AM", 1, 1, false},   // snoozing
      {at(7, 5, 0), "7", "05", "AM", 0, 0, false},   // off
  };
  for (const Case& k : cases) {
    DeskClock c(k.now);
    setAlarmParts(c.s, k.hour, k.minute, k.halfDay);
    c.s.alarm.alarmOn = k.alarmOn;
    c.s.alarm.snoozing = k.snoozing;
    EXPECT_EQ(checkRings(c), k.rings) << c.s.alarm.alarmText << " at " << c.s.timeText;
    EXPECT_EQ(c.s.alarm.snoozing, k.rings || k.snoozing) << c.s.alarm.alarmText;
  }
}

// The minutes passed between two checks are compared too, at most an hour back.
TEST(AlarmCheck, CatchesUpOnMinutesPassedSinceThePreviousCheck) {
  struct Case {
    const char *hour, *minute, *halfDay;
    LocalTime first;
    double gapSeconds;
    bool rings;
  } cases[] = {
      {"7", "05", "AM", at(7, 3, 30), 150, true},      // 7:06 now
      {"7", "03", "AM", at(7, 3, 30), 150, false},     // the previous check's own minute
      {"6", "00", "AM", at(5, 0, 0), 2 * 3600, true},  // exactly an hour late
      {"5", "59", "AM", at(5, 0, 0), 2 * 3600, false}, // more than an hour
      {"12", "01", "AM", at(23, 58, 0), 240, true},    // over midnight
      {"7", "5", "AM", at(7, 3, 30), 150, false},      // still can never match
  };
  for (const Case& k : cases) {
    DeskClock c(k.first);
    setAlarmParts(c.s, "1", "00", "PM");
    EXPECT_FALSE(checkRings(c));
    c.pf.readKey();
    setAlarmParts(c.s, k.hour, k.minute, k.halfDay);
    c.idle(k.gapSeconds);
    EXPECT_EQ(checkRings(c), k.rings) << c.s.alarm.alarmText << " at " << c.s.timeText;
  }
}

TEST(AlarmCheck, TheMinuteTheAlarmWasStoredInCountsForTheNextCheck) {
  DeskClock c(at(7, 5, 0));
  setAlarmParts(c.s, "1", "00", "PM");
  EXPECT_FALSE(checkRings(c));  // a check in 7:05 itself
  c.pf.readKey();
  c.idle(20);
  setAlarmParts(c.s, "7", "05", "AM");
  noteAlarmStored(c.s);
  c.idle(60);
  EXPECT_TRUE(checkRings(c)) << "at " << c.s.timeText;
}

TEST(AlarmCheck, AfterTheClockWentBackOnlyTheCurrentMinuteCounts) {
  DeskClock later(at(7, 30));
  setAlarmParts(later.s, "1", "00", "PM");
  checkAlarmTime(later.s);
  for (auto [minute, rings] : {std::pair{"40", false}, std::pair{"50", true}}) {
    DeskClock c(at(6, 50));
    c.s.lastCheckMinute = later.s.lastCheckMinute;
    setAlarmParts(c.s, "6", minute, "AM");
    EXPECT_EQ(checkRings(c), rings) << c.s.alarm.alarmText;
  }
}

}  // namespace
}  // namespace lw
