// The desk clock run whole: what survives a visit to the title screen, and alarms whose minute
// went by between two checks.
#include <gtest/gtest.h>

#include "app/program.h"
#include "faces/alarm_check.h"
#include "faces/windowed_face.h"
#include "tests/support/desk_clock.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

using test::DeskClock;
using test::functionKeyPress;
using test::keyOf;

TEST(DeskClock, DelayCountAlarmCheckCountAndStarsSurviveF4) {
  DeskClock c;
  c.host.pressAt(0.1, keyOf("1"));
  c.host.pressAt(0.5, functionKeyPress(5));
  std::int16_t countAtF4 = 0;
  StarField starsAtF4;
  c.host.at(0.99, [&](Platform&) {
    countAtF4 = c.s.alarmCheckCount;
    starsAtF4 = c.s.stars;
  });
  c.host.pressAt(1.0, functionKeyPress(4));
  c.host.pressAt(1.5, keyOf("1"));
  c.host.endAt(1.56);
  EXPECT_STREQ(runProgram(c.s), "until");
  EXPECT_EQ(c.s.delayCount, 950);
  EXPECT_GT(countAtF4, 100);
  EXPECT_GT(c.s.alarmCheckCount, countAtF4) << "counted on, not from 0";
  EXPECT_LT(c.s.alarmCheckCount, countAtF4 + 60);
  // The stars not yet moved since F4 are where they were: nothing was scattered anew.
  const int moved = c.s.alarmCheckCount - countAtF4;
  for (int i = 1; i <= smallStarCount; ++i) {
    const int sinceF4 = (i - starsAtF4.smallCursor + smallStarCount) % smallStarCount;
    if (sinceF4 < moved + 1) continue;
    EXPECT_EQ(c.s.stars.smallStars[i].x, starsAtF4.smallStars[i].x) << i;
    EXPECT_EQ(c.s.stars.smallStars[i].y, starsAtF4.smallStars[i].y) << i;
  }
}

// A machine slower than the default, so that the face runs fewer passes in these long runs.
constexpr Steps slowRate = 100'000;

// The alarm's minute passes while the title screen is up: the first check after it rings.
TEST(DeskClock, AnAlarmWhoseMinutePassedAtTheTitleRingsAtTheNextCheck) {
  DeskClock c(LocalTime{2024, 3, 1, 7, 4, 0}, slowRate);
  c.host.pressAt(0.1, keyOf("1"));
  c.host.pressAt(1.0, functionKeyPress(2));
  c.typeAt(1.1, "7\r05\rAM\r");
  c.host.pressAt(50, functionKeyPress(4));  // 7:04:50
  c.host.pressAt(125, keyOf("1"));            // 7:06:05
  c.host.pressAt(150, keyOf("x"));
  c.host.endAt(151);
  runProgram(c.s);
  EXPECT_EQ(c.s.alarm.alarmText, "7:05 AM");
  ASSERT_FALSE(c.host.tones.empty());
  const double rang = double(c.host.tones.front().start) / double(c.pf.stepsPerSecond());
  EXPECT_GT(rang, 125);
  EXPECT_LT(rang, 145);
  EXPECT_EQ(c.s.alarm.snoozing, 1);
}

// The alarm's minute passes during the graphic show: the first check after the show rings.
TEST(DeskClock, AnAlarmWhoseMinutePassedDuringTheShowRingsAfterIt) {
  DeskClock c(LocalTime{2024, 3, 1, 7, 4, 50});
  test::TempDir dir;
  c.pf.setDirectory(dir.path.string());
  c.host.pressAt(0.1, keyOf("1"));
  c.host.pressAt(0.5, functionKeyPress(2));
  c.typeAt(0.6, "7\r05\rAM\r");
  c.host.pressAt(2.0, functionKeyPress(3));
  c.host.pressAt(2.5, keyOf("1"));  // speed dialog: the fastest figures
  c.host.pressAt(3.0, keyOf("2"));  // window layout
  c.typeAt(3.5, "1.2\r");          // 72 s: from 7:04:54 to 7:06:06
  c.host.endAt(100);
  runProgram(c.s);
  EXPECT_EQ(c.host.modes, (std::vector<int>{12, 13, 12})) << "into the show and back";
  ASSERT_FALSE(c.host.tones.empty());
  const double rang = double(c.host.tones.front().start) / double(c.pf.stepsPerSecond());
  EXPECT_GT(rang, 75.5);
  EXPECT_LT(rang, 90);
}

// F7, then an F2 cut short by F4 at its first prompt: the minutes while the alarm was off are not
// looked back on, though the rebuilt text (new hour, old minute) matches one of them.
TEST(DeskClock, MinutesWhileTheAlarmWasOffNeverRing) {
  DeskClock c(LocalTime{2024, 3, 1, 5, 0, 0}, slowRate);
  c.host.pressAt(0.1, keyOf("1"));
  c.host.pressAt(1.0, functionKeyPress(2));
  c.typeAt(1.1, "6\r30\rAM\r");
  c.host.pressAt(40, functionKeyPress(7));
  c.host.pressAt(7200, functionKeyPress(2));  // 7:00:00, an hour after 6:30 passed
  c.host.pressAt(7200.5, functionKeyPress(4));
  c.typeAt(7201, "6\r");
  c.host.pressAt(7202, keyOf("1"));
  c.host.endAt(7260);
  runProgram(c.s);
  EXPECT_EQ(c.s.alarm.alarmOn, 1);
  EXPECT_EQ(c.s.alarm.alarmText, "6:30 AM");
  EXPECT_TRUE(c.host.tones.empty());
}

// At the slowest drift 10000 passes take about 100 seconds, so a whole minute falls between two checks.
TEST(DeskClock, AtTheSlowestDriftAnAlarmMinuteBetweenTwoChecksStillRings) {
  DeskClock c(LocalTime{2024, 3, 1, 7, 0, 30});
  c.s.delayCount = 10000;
  c.s.alarm = AlarmState{1, 0, "7", "02", "AM", "7:02 AM"};
  noteAlarmStored(c.s);
  c.host.pressAt(175, keyOf("x"));
  setUpWindowedFace(c.s);
  std::vector<std::string> checked;
  while (c.pf.seconds() < 180) {
    windowedPass(c.s);
    if (c.s.alarmCheckCount == 5999) checked.push_back(c.s.timeText);
  }
  EXPECT_EQ(checked, (std::vector<std::string>{"7:01 AM", "7:03 AM"}));
  ASSERT_FALSE(c.host.tones.empty());
  EXPECT_EQ(c.s.alarm.snoozing, 1);
}

// Keys at any moment, in any number and order, leave the clock running in a state it allows.
TEST(DeskClock, AnyKeysAtAnyMomentLeaveAValidState) {
  const char* keys[] = {"1", "2", "x", "\r", "7", "0", "p", "m", " ", "\x08"};
  for (unsigned seed : {1u, 2u, 3u}) {
    DeskClock c(LocalTime{2024, 3, 1, 11, 59, 0}, slowRate);
    unsigned r = seed;
    auto next = [&r](unsigned n) {
      r = r * 1103515245u + 12345u;
      return (r >> 16) % n;
    };
    double t = 0.05;
    for (int i = 0; i < 400; ++i) {
      t += 0.001 * next(400);
      const unsigned pick = next(20);
      const int fKey = int(pick) + 1;  // F3's show has its own tests
      c.host.pressAt(t, pick < 7 && fKey != 3 ? functionKeyPress(fKey) : keyOf(keys[pick % std::size(keys)]));
    }
    c.host.endAt(t + 1);
    EXPECT_STREQ(runProgram(c.s), "until") << seed;
    const ClockState& s = c.s;
    EXPECT_TRUE(s.delayCount >= 0 && s.delayCount <= 10000 && s.delayCount % 50 == 0) << s.delayCount;
    EXPECT_TRUE(s.alarm.alarmOn == 0 || s.alarm.alarmOn == 1);
    EXPECT_TRUE(s.alarm.snoozing == 0 || s.alarm.snoozing == 1);
    EXPECT_TRUE(s.alarmCheckCount >= 0 && s.alarmCheckCount < 10000);
    EXPECT_TRUE(s.statusCount >= 0 && s.statusCount <= 7900);
    EXPECT_TRUE(s.cycleCount >= 0 && s.cycleCount <= 10000);
    EXPECT_TRUE(c.pf.textRows() == 30 || c.pf.textRows() == 25);
  }
}

}  // namespace
}  // namespace lw
