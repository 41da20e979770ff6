// The alarm: setting it at the prompts, the ringing and snooze, and switching it off.
#include <gtest/gtest.h>

#include "alarm/ring_alarm.h"
#include "alarm/set_alarm.h"
#include "alarm/switch_alarm_off.h"
#include "app/face_keys.h"
#include "faces/face_layout.h"
#include "faces/windowed_face.h"
#include "tests/support/desk_clock.h"

namespace lw {
namespace {

using test::DeskClock;
using test::Printed;
using test::Text;
using test::textsOf;

// True when the tones are whole sweeps from 500 to 900 hertz, each f / 1000 ticks long.
bool wholeSweeps(const DeskClock& c) {
  const auto& tones = c.host.tones;
  // From 500 to 900 in steps of 25 makes 17 tones. An empty list passes as well, so the tests also
  // check how many tones there were.
  if (tones.size() % 17 != 0) return false;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    // The tone's place in its sweep gives the expected pitch, so a sweep cut short shifts the
    // tones after it and fails here. The length is in ticks, 0.5 for 500 hertz, and is turned into
    // seconds and then steps for the comparison.
    const float hz = float(500 + 25 * (i % 17));
    if (tones[i].hz != hz || tones[i].duration != c.pf.toSteps(hz / 1000 / ticksPerSecond)) return false;
  }
  return true;
}

// --- setAlarm ----------------------------------------------------------------------------------

TEST(SetAlarm, StoresTheAnswersAsTypedAndShowsTheAlarm) {
  DeskClock c;
  // Starts in the middle of a snooze, with its timer running, so that the checks below show that
  // storing a new alarm ends both.
  c.s.alarm.snoozing = 1;
  c.pf.onTimer(snoozeSeconds, handler<ringAlarm>);
  c.pf.timerOn();
  c.typeAt(0.1, "7\r05\rpm\r");
  EXPECT_TRUE(c.run([&] { setAlarm(c.s); }).returned);
  EXPECT_EQ(c.s.alarm.alarmText, "7:05 PM");
  EXPECT_EQ(c.s.alarm.alarmOn, 1);
  EXPECT_EQ(c.s.alarm.snoozing, 0);
  EXPECT_FALSE(c.pf.timerEnabled());
  EXPECT_EQ(c.pf.keyHandler(2), handler<setAlarm>);
  EXPECT_EQ(c.pf.pixel(300, 395), 1) << "the snooze sign's place painted blue";
  // Each entry is text, row, column and colour, and colour 0 erases. The six-character prompts at
  // column 59 leave the answer at column 65, where "000" wipes it before the next prompt.
  const std::vector<Text> expected = {
      {"          ", 28, 62, 0}, {"HOUR? ", 28, 59, 15},   {"000", 28, 65, 0},
      {" MIN? ", 28, 59, 15},    {"000", 28, 65, 0},       {"AM\\PM? ", 28, 59, 15},
      {"          ", 28, 62, 0}, {"          ", 28, 60, 10}, {"7:05 PM", 28, 59, 12},
      {"ON", 27, 68, 10},
  };
  EXPECT_EQ(textsOf(c.host.prints), expected);
}

// Lower-case "am" and "pm" come out in capitals, but "Pm" and "p.m." stay as typed, as do a
// leading zero and a one-digit minute. Empty answers are taken too and leave just the separators,
// ": ".
TEST(SetAlarm, HalfDayAndOddAnswers) {
  struct Case {
    const char* typed;
    const char* alarmText;
  } cases[] = {
      {"6\r30\ram\r", "6:30 AM"}, {"12\r00\rPM\r", "12:00 PM"}, {"7\r05\rPm\r", "7:05 Pm"},
      {"7\r05\rp.m.\r", "7:05 p.m."}, {"\r\r\r", ": "},        {"07\r5\rAM\r", "07:5 AM"},
  };
  for (const Case& k : cases) {
    DeskClock c;
    c.s.faceMode = FaceMode::FullScreen;
    c.typeAt(0.1, k.typed);
    c.run([&] { setAlarm(c.s); });
    EXPECT_EQ(c.s.alarm.alarmText, k.alarmText) << k.typed;
    EXPECT_EQ(c.s.alarm.alarmOn, 1);
    EXPECT_EQ(c.host.printsOf("SNOOZE").at(0).colour, 0) << "the full-screen face erases by text";
  }
}

TEST(SetAlarm, LongAndOddAnswersStayOnTheAlarmLine) {
  DeskClock c;
  setUpWindowedFace(c.s);
  const std::string junk = std::string(40, 'W') + "\t\x01,;\"\x7f" + std::string(40, '9');
  double t = c.typeAt(0.1, junk + "\r");
  t = c.typeAt(t, junk + "\r");
  c.typeAt(t, junk + "\r");
  const int rows = c.pf.textRows();
  EXPECT_TRUE(c.run([&] { setAlarm(c.s); }).returned);
  // Answers begin at column 65, or 66 after the longer AM\PM prompt, so a row of 80 columns leaves
  // room for 16, 16 and 15 characters. The colon and the space bring the text to 49 at most.
  EXPECT_LE(c.s.alarm.alarmText.size(), 16u + 1 + 16 + 1 + 15) << "each answer fits the rest of the line";
  EXPECT_EQ(c.host.printsOf(c.s.alarm.alarmText).size(), 0u) << "the alarm text is cut at the row's end";
  EXPECT_EQ(c.host.prints.back().text, "ON");
  // The print before "ON" is the alarm text, which starts at column 59; columns 59 to 80 hold 22
  // characters.
  EXPECT_EQ(c.host.prints[c.host.prints.size() - 2].text.size(), 22u);
  EXPECT_EQ(c.pf.textRows(), rows);
  EXPECT_EQ(c.pf.pixel(57, 47), 10) << "nothing scrolled";
  EXPECT_EQ(c.pf.pixel(20, 455), 1) << "row 29 untouched";
}

TEST(SetAlarm, F2AtAPromptRunsAnotherSetAlarmInsideTheFirst) {
  DeskClock c;
  armFaceKeys(c.s);
  c.host.pressAt(0.05, test::functionKeyPress(2));
  double t = c.typeAt(0.1, "1\r");      // outer hour; the F2 runs after this line
  t = c.typeAt(t + 0.1, "6\r30\rpm\r");  // the inner alarm
  c.typeAt(t + 0.1, "15\ram\r");         // outer minute and half-day
  EXPECT_TRUE(c.run([&] { setAlarm(c.s); }).returned);
  EXPECT_EQ(c.host.printsOf("HOUR? ").size(), 2u);
  EXPECT_EQ(c.host.printsOf("6:30 PM").size(), 1u);
  // The outer call had stored hour 1 when the inner one wrote 6, 30 and PM over the same parts.
  // Going on, the outer call replaces the minute and the half-day but does not ask for the hour
  // again.
  EXPECT_EQ(c.s.alarm.alarmText, "6:15 AM") << "the inner alarm's hour stays in the shared field";
}

TEST(SetAlarm, F4AtAPromptLeavesOnceTheLineIsEntered) {
  DeskClock c;
  armFaceKeys(c.s);
  c.s.alarm.alarmMinute = "45";
  c.host.pressAt(0.05, test::functionKeyPress(4));
  c.typeAt(0.1, "9\r");
  const test::Outcome out = c.run([&] { setAlarm(c.s); });
  ASSERT_TRUE(out.left.has_value());
  EXPECT_EQ(*out.left, Target::TitleScreen);
  EXPECT_EQ(c.s.alarm.alarmHour, "9");
  EXPECT_EQ(c.s.alarm.alarmMinute, "45");
  // The alarm is on although the prompts were left early, so a later check works with the new hour
  // and the old minute.
  EXPECT_EQ(c.s.alarm.alarmOn, 1);
  EXPECT_EQ(c.host.printsOf(" MIN? ").size(), 0u);
}

// --- ringAlarm ---------------------------------------------------------------------------------

struct Ringing : ::testing::Test {
  DeskClock c;
  void SetUp() override {
    c.s.alarm.alarmOn = 1;
    // The screen is 1 all over and the box inside the star window is 5. A clear kept to the
    // viewport turns the box to 0 and leaves the 1 at (10, 10), which is what viewportCleared
    // tests.
    c.pf.fillBox(0, 0, 639, 479, 1);
    setStarWindow(c.pf);
    c.pf.fillBox(100, 100, 200, 200, 5);
  }
  bool viewportCleared() const { return c.pf.pixel(150, 150) == 0 && c.pf.pixel(10, 10) == 1; }
};

TEST_F(Ringing, RingsUntilAKeyWhichStartsTheSnooze) {
  c.host.pressAt(2.0, test::keyOf("x"));  // during the second sweep
  EXPECT_TRUE(c.run([&] { ringAlarm(c.s); }).returned);
  // The key comes in the second sweep, which still plays to its end, so there are two whole sweeps
  // of 17 tones.
  EXPECT_EQ(c.host.tones.size(), 34u);
  EXPECT_TRUE(wholeSweeps(c));
  // Tone starts are counted in steps, a million to the second at this clock's rate.
  EXPECT_GE(c.pf.seconds(), double(c.host.tones.back().start) / 1e6 + 1.0)
      << "a waiting key does not shorten the one-second wait";
  EXPECT_EQ(c.host.printsOf("TIME").size(), 2u);
  EXPECT_EQ(textsOf(c.host.printsOf("SNOOZE")), (std::vector<Text>{{"SNOOZE", 25, 38, 10}}));
  EXPECT_TRUE(c.pf.timerEnabled());
  EXPECT_EQ(c.pf.timerHandler(), handler<ringAlarm>);
  EXPECT_EQ(c.s.alarm.snoozing, 1);
  EXPECT_EQ(c.s.readoutCount, 0);
  EXPECT_TRUE(viewportCleared());
  EXPECT_EQ(c.pf.keysWaiting(), 0);
}

TEST_F(Ringing, AKeyDuringTheOneSecondWaitEndsItAtOnce) {
  c.host.pressAt(1.0, test::keyOf("x"));
  c.run([&] { ringAlarm(c.s); });
  EXPECT_EQ(c.host.tones.size(), 17u);
  EXPECT_NEAR(c.pf.seconds(), 1.0, 0.02);
}

TEST_F(Ringing, TheSnoozeRingsAgainAfter430Seconds) {
  c.host.pressAt(1.0, test::keyOf("x"));
  c.run([&] { ringAlarm(c.s); });
  const double snoozed = c.host.printsOf("SNOOZE").at(0).seconds;
  c.idle(429);
  EXPECT_EQ(c.host.tones.size(), 17u);
  // The ringing is due about a second from now, so this key falls about half a second into it and
  // lets it play a single sweep, 17 tones more.
  c.host.pressAt(c.pf.seconds() + 1.5, test::keyOf("y"));
  c.idle(2);
  ASSERT_EQ(c.host.tones.size(), 34u);
  EXPECT_NEAR(double(c.host.tones[17].start) / 1e6, snoozed + snoozeSeconds, 0.01);
  EXPECT_TRUE(wholeSweeps(c));
}

TEST_F(Ringing, TheSnoozeTickIsHeldWhileItsRingingRuns) {
  c.pf.onTimer(snoozeSeconds, handler<ringAlarm>);
  c.pf.timerOn();
  const double bound = c.pf.seconds();
  // The ringing starts at 430 seconds and lasts until this key, so the timer's next 430 seconds
  // run out at 860, while it is still going. The key at 1005 can end a ringing that follows the
  // first.
  c.host.pressAt(1000, test::keyOf("x"));
  c.host.pressAt(1005, test::keyOf("y"));
  c.idle(1100);
  // A tick served inside the ringing would have cut a sweep short.
  EXPECT_TRUE(wholeSweeps(c));
  EXPECT_NEAR(double(c.host.tones.front().start) / 1e6, bound + snoozeSeconds, 0.001);
  // The first ringing lasts 570 seconds, from 430 to 1000. More than 300 sweeps in that time shows
  // that it kept cycling, at under 1.9 seconds for a sweep and its wait.
  EXPECT_GT(c.host.tones.size(), 17u * 300);
}

TEST_F(Ringing, F7WithoutAWaitingKeyEndsTheRingingAtTheNextCycle) {
  armFaceKeys(c.s);
  c.host.pressAt(0.3, test::functionKeyPress(7));
  EXPECT_TRUE(c.run([&] { ringAlarm(c.s); }).returned);
  EXPECT_EQ(c.host.tones.size(), 17u) << "the sweep under way finishes";
  EXPECT_EQ(c.s.alarm.alarmOn, 0);
  EXPECT_FALSE(c.pf.timerEnabled());
  EXPECT_FALSE(c.host.printsOf("SNOOZE").empty());
  // The sign may be erased, in colour 0, but must not be shown: with the alarm off and no key
  // waiting, the ringing ends without a snooze.
  for (const Printed& p : c.host.printsOf("SNOOZE")) EXPECT_EQ(p.colour, 0);
}

TEST_F(Ringing, F7WithAWaitingKeyStartsASnoozeThatOnlyClears) {
  armFaceKeys(c.s);
  c.host.pressAt(0.3, test::functionKeyPress(7));
  c.host.pressAt(0.4, test::keyOf("x"));
  // F7 switches the alarm off during the sweep, but the waiting key still takes the ringing down
  // its snooze path, which starts the timer again.
  c.run([&] { ringAlarm(c.s); });
  EXPECT_EQ(c.s.alarm.alarmOn, 0);
  EXPECT_TRUE(c.pf.timerEnabled());
  // Painted again so that a clear by the later tick can be seen; the idle of 431 seconds just
  // passes the 430 of the snooze.
  c.pf.fillBox(100, 100, 200, 200, 5);
  c.idle(431);
  EXPECT_EQ(c.host.tones.size(), 17u) << "the later tick sounds nothing";
  EXPECT_EQ(c.pf.pixel(150, 150), 0) << "but clears the viewport, the whole screen after F7";
}

TEST_F(Ringing, InTheShowsGridItSoundsAndClearsButPrintsNothing) {
  c.pf.setScreenMode(13);
  c.host.pressAt(1.0, test::keyOf("x"));
  c.host.prints.clear();
  c.run([&] { ringAlarm(c.s); });
  EXPECT_EQ(c.host.tones.size(), 17u);
  EXPECT_TRUE(c.host.prints.empty());
  EXPECT_TRUE(c.pf.timerEnabled());
}

// --- switchAlarmOff ----------------------------------------------------------------------------

TEST(SwitchAlarmOff, BothFacesPaintTheirOwnStripAndRebindF7) {
  struct Case {
    Handler handler;
    void (*call)(ClockState&);
    int stripColour;
  } cases[] = {{handler<switchAlarmOffWindowed>, switchAlarmOffWindowed, 1},
               {handler<switchAlarmOffFullScreen>, switchAlarmOffFullScreen, 0}};
  for (const Case& k : cases) {
    DeskClock c;
    c.pf.fillBox(0, 0, 639, 479, 7);
    c.s.alarm = AlarmState{1, 1, "7", "05", "PM", "7:05 PM"};
    c.pf.onTimer(snoozeSeconds, handler<ringAlarm>);
    c.pf.timerOn();
    EXPECT_TRUE(c.run([&] { k.call(c.s); }).returned);
    // "ON" and "SNOOZE" are erased by printing them in colour 0. The first "OFF" at column 61 is
    // wiped by the ten spaces from column 60, and "  OFF   " from column 59 puts the word back at
    // column 61.
    const std::vector<Text> expected = {
        {"            ", 28, 55, 0}, {"ON", 27, 68, 0},          {"OFF", 28, 61, 12},
        {"SNOOZE", 25, 38, 0},       {"          ", 28, 60, 10}, {"  OFF   ", 28, 59, 12},
    };
    EXPECT_EQ(textsOf(c.host.prints), expected);
    EXPECT_EQ(c.pf.pixel(300, 392), k.stripColour);
    EXPECT_EQ(c.pf.pixel(5, 392), 7) << "the strip spans x 10 to 630";
    EXPECT_EQ(c.s.alarm.alarmText, "  OFF   ");
    // Only the joined text changes to OFF; the hour typed earlier stays in its own field.
    EXPECT_EQ(c.s.alarm.alarmHour, "7");
    EXPECT_EQ(c.s.alarm.alarmOn, 0);
    EXPECT_EQ(c.s.alarm.snoozing, 0);
    EXPECT_FALSE(c.pf.timerEnabled());
    EXPECT_TRUE(c.pf.keyEnabled(7));
    EXPECT_EQ(c.pf.keyHandler(7), k.handler);
  }
}

}  // namespace
}  // namespace lw
