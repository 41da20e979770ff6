// Both clock faces: their layout after set-up, the schedule of their counters, the readout and the
// indicator lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "faces/full_screen_face.h"
#include "faces/indicator_lights.h"
#include "faces/time_date_readout.h"
#include "faces/windowed_face.h"
#include "tests/support/desk_clock.h"

namespace lw {
namespace {

using test::DeskClock;
using test::Printed;

// The clock faces run as repeated passes over one ClockState, whose counters decide what is
// printed when. The tests set a face up, run a known number of passes, tag every print with the
// pass that made it and compare those pass numbers with the expected schedule. Set-up comes before
// the passes and its prints are left out of the tags, so layouts are checked separately through
// pixels and recorded prints. The readout and the lights are drawn directly for chosen local
// times, without any passes.
struct PassPrint {
  int pass;
  Printed print;
};

// Run `count` passes and tag every print with the pass (from 1) that made it.
std::vector<PassPrint> runPasses(DeskClock& c, void (*pass)(ClockState&), int count) {
  std::vector<PassPrint> out;
  for (int i = 1; i <= count; ++i) {
    // The host's log keeps growing, so its size before the pass marks where this pass's prints
    // begin.
    const std::size_t before = c.host.prints.size();
    pass(c.s);
    for (std::size_t k = before; k < c.host.prints.size(); ++k) out.push_back({i, c.host.prints[k]});
  }
  return out;
}

// The passes at which the text was printed.
std::vector<int> passesOf(const std::vector<PassPrint>& prints, std::string_view text) {
  std::vector<int> passes;
  for (const PassPrint& p : prints)
    if (p.print.text == text) passes.push_back(p.pass);
  return passes;
}

// Some print of the text is at row, column in colour.
void expectPrinted(const DeskClock& c, std::string_view text, int row, int column, int colour) {
  const test::Text expected{std::string(text), row, column, colour};
  const auto texts = test::textsOf(c.host.printsOf(text));
  // One match is enough, as the same text may also have been printed elsewhere or in another
  // colour.
  EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected << " not printed";
}

bool printedInColour(const DeskClock& c, std::string_view text, int colour) {
  for (const Printed& p : c.host.printsOf(text))
    if (p.colour == colour) return true;
  return false;
}

// An alarm set to 1:00 PM, as F2 leaves it.
void armAlarm(ClockState& s) {
  // The desk clock reads 7:00 AM in the checks below, so an alarm for 1:00 PM is on without coming
  // due.
  s.alarm = AlarmState{1, 0, "1", "00", "PM", "1:00 PM"};
}

TEST(WindowedFace, LayoutAfterSetUpWithTheAlarmOff) {
  DeskClock c;
  setUpWindowedFace(c.s);
  struct Pixel {
    int x, y, colour;
  } pixels[] = {
      {0, 0, 1},       {639, 479, 1},   {30, 200, 1},    {57, 47, 10},   {583, 383, 10},
      {58, 200, 10},   {582, 382, 10},  {59, 49, 0},     {59, 200, 0},   {320, 215, 0},
      {70, 410, 4},    {570, 450, 4},   {320, 410, 4},   {80, 420, 0},   {60, 400, 1},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(c.pf.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  expectPrinted(c, "ALARM", 27, 60, 12);
  expectPrinted(c, "OFF", 28, 61, 12);
  // With the alarm off, ON is printed in colour 0, which blanks it, and never in its lit colour
  // 10.
  expectPrinted(c, "ON", 27, 68, 0);
  EXPECT_FALSE(printedInColour(c, "ON", 10));
  EXPECT_EQ(c.host.printsOf("TIME").size(), 0u) << "the readout waits for 500 passes";
  EXPECT_EQ(c.s.alarmRow, 28);
  EXPECT_EQ(c.s.alarmColumn, 59);
  // The lights leave the viewport on the star window.
  c.pf.plot(10, 10, 5);
  c.pf.plot(100, 100, 5);
  // The point 10,10 lies outside the star window, so the plot is clipped and the blue 1 stays.
  EXPECT_EQ(c.pf.pixel(10, 10), 1);
  EXPECT_EQ(c.pf.pixel(100, 100), 5);
}

TEST(WindowedFace, SetUpWithTheAlarmOnShowsOnAndTheAlarmText) {
  DeskClock c;
  armAlarm(c.s);
  setUpWindowedFace(c.s);
  EXPECT_EQ(c.host.printsOf("1:00 PM").size(), 2u);
  expectPrinted(c, "1:00 PM", 28, 59, 12);
  expectPrinted(c, "ON", 27, 68, 10);
  EXPECT_EQ(c.host.printsOf("OFF").size(), 0u);
}

TEST(WindowedFace, CountersSchedule) {
  DeskClock c;
  armAlarm(c.s);
  c.s.alarm.snoozing = 1;  // "SNOOZE" shows, no check rings
  // Set before set-up, which leaves this counter alone.
  c.s.alarmCheckCount = 9990;
  setUpWindowedFace(c.s);
  const auto prints = runPasses(c, windowedPass, 6100);
  // The first readout comes in pass 501 and the rest follow every 500 passes; the caption keeps
  // its own period of 1100 and SNOOZE one of 1850.
  EXPECT_EQ(passesOf(prints, "TIME"), (std::vector<int>{501, 1001, 1501, 2001, 2501, 3001, 3501, 4001,
                                                        4501, 5001, 5501, 6001}));
  EXPECT_EQ(passesOf(prints, "F1-KEY ASSIGNMENTS"), (std::vector<int>{1101, 2201, 3301, 4401, 5501}));
  EXPECT_EQ(passesOf(prints, "SNOOZE"), (std::vector<int>{1800, 3650, 5500}));
  // From 9990 the count wraps at 10000 and reaches 5999 in pass 6009: the check builds the time text.
  DeskClock d;
  armAlarm(d.s);
  d.s.alarmCheckCount = 9990;
  setUpWindowedFace(d.s);
  // Ten passes take the count from 9990 to its wrap, and 5998 more leave it one short of the
  // check, so the single pass below must be the one that makes it.
  runPasses(d, windowedPass, 6008);
  EXPECT_EQ(d.s.timeText, "");
  windowedPass(d.s);
  EXPECT_EQ(d.s.alarmCheckCount, 5999);
  EXPECT_EQ(d.s.timeText, "7:00 AM");
}

TEST(WindowedFace, AlarmOffNeitherChecksNorShowsSnooze) {
  DeskClock c;
  c.s.alarm.snoozing = 1;
  setUpWindowedFace(c.s);
  const auto prints = runPasses(c, windowedPass, 6000);
  // The count has gone past 5999, so the empty time text means the check was skipped, not that it
  // was never reached.
  EXPECT_EQ(c.s.alarmCheckCount, 6000);
  EXPECT_EQ(c.s.timeText, "");
  EXPECT_TRUE(passesOf(prints, "SNOOZE").empty());
}

TEST(WindowedFace, EscapeEndsTheProgramAndOtherKeysAreSwallowedOnePerPass) {
  DeskClock c;
  setUpWindowedFace(c.s);
  for (const char* key : {"a", "b", "\x1b"}) c.press(key);
  windowedPass(c.s);
  // Each pass takes one key: "a" goes here and "b" in the next pass, which leaves Escape for the
  // third.
  EXPECT_EQ(c.pf.keysWaiting(), 2);
  windowedPass(c.s);
  // Escape leaves the pass without a normal return, so this one goes through run, which catches
  // it.
  EXPECT_EQ(c.run([&] { windowedPass(c.s); }).endReason, "program");
}

TEST(FullScreenFace, SetUpPrintsOnlyAlarmOffAndTheCaption) {
  DeskClock c;
  setUpFullScreenFace(c.s);
  ASSERT_EQ(c.host.prints.size(), 3u);
  expectPrinted(c, "ALARM", 27, 60, 12);
  expectPrinted(c, "OFF", 28, 61, 12);
  const Printed& caption = c.host.prints[2];
  EXPECT_EQ(caption.text, "F1-KEY ASSIGNMENTS");
  EXPECT_EQ(caption.row, 1);
  EXPECT_EQ(caption.column, 33);
  // The caption's colour varies, so only its range is checked.
  EXPECT_GE(caption.colour, 1);
  EXPECT_LE(caption.colour, 15);
  armAlarm(c.s);
  c.host.prints.clear();
  setUpFullScreenFace(c.s);
  // OFF is dropped, while ON and the alarm text wait for their turn in the passes.
  EXPECT_EQ(c.host.prints.size(), 2u) << "with the alarm on only ALARM and the caption";
}

TEST(FullScreenFace, CountersScheduleWithTheDoublePassAt2990) {
  DeskClock c;
  armAlarm(c.s);
  c.s.alarm.snoozing = 1;
  setUpFullScreenFace(c.s);
  const auto prints = runPasses(c, fullScreenPass, 12000);
  // The pass at 2990 counts twice, so both counts run one ahead from there: statusCount wraps in
  // pass 7899 and cycleCount in pass 9999.
  EXPECT_EQ(passesOf(prints, "F1-KEY ASSIGNMENTS"), (std::vector<int>{2990}));
  // The status count wraps at 7900, which the doubled pass brings forward to pass 7899, so the
  // second round prints ON in pass 9599.
  EXPECT_EQ(passesOf(prints, "ON"), (std::vector<int>{1700, 7899 + 1700}));
  EXPECT_EQ(passesOf(prints, "ALARM"), (std::vector<int>{1995, 7899 + 1995}));
  EXPECT_EQ(passesOf(prints, "1:00 PM"), (std::vector<int>{2000, 7899 + 2000}));
  EXPECT_EQ(passesOf(prints, "SNOOZE"), (std::vector<int>{2800, 7899 + 2800}));
  const auto readouts = passesOf(prints, "TIME");
  ASSERT_EQ(readouts.size(), 8u);
  // The readout keeps to multiples of 1500 on both sides of pass 2990, so the doubled pass does
  // not touch its count.
  for (std::size_t i = 0; i < readouts.size(); ++i) EXPECT_EQ(readouts[i], 1500 * int(i + 1));
  // Both counts restart from 0 at their wrap, leaving 4101 here and 2001 for the cycle.
  EXPECT_EQ(c.s.statusCount, 12000 - 7899);
  EXPECT_EQ(c.s.cycleCount, 12000 - 9999);
}

TEST(FullScreenFace, AlarmChecksAt1999AndOffReprintsEvery7900) {
  DeskClock c;
  armAlarm(c.s);
  setUpFullScreenFace(c.s);
  // Stops one pass before the check, so the time text must come from the single pass that follows.
  runPasses(c, fullScreenPass, 1998);
  EXPECT_EQ(c.s.timeText, "");
  fullScreenPass(c.s);
  EXPECT_EQ(c.s.timeText, "7:00 AM");

  DeskClock off;
  off.s.alarm.snoozing = 1;
  setUpFullScreenFace(off.s);
  const auto prints = runPasses(off, fullScreenPass, 9800);
  EXPECT_EQ(off.s.alarm.snoozing, 0) << "cleared at the pass head while off";
  // The wrap in pass 7899 puts the second OFF in pass 9699, just within the 9800 run.
  EXPECT_EQ(passesOf(prints, "OFF"), (std::vector<int>{1800, 7899 + 1800}));
  EXPECT_TRUE(passesOf(prints, "ON").empty());
  EXPECT_EQ(off.s.timeText, "");
}

TEST(Readout, TimeTextOverAllHoursAndTheDate) {
  // Hours 0 and 12 both show as 12. Other hours below ten get a leading space, not a zero, so the
  // text keeps eleven characters and overprints the one before completely.
  const char* expected[24] = {"12:07:09 AM", " 1:07:09 AM", " 2:07:09 AM", " 3:07:09 AM",
                              " 4:07:09 AM", " 5:07:09 AM", " 6:07:09 AM", " 7:07:09 AM",
                              " 8:07:09 AM", " 9:07:09 AM", "10:07:09 AM", "11:07:09 AM",
                              "12:07:09 PM", " 1:07:09 PM", " 2:07:09 PM", " 3:07:09 PM",
                              " 4:07:09 PM", " 5:07:09 PM", " 6:07:09 PM", " 7:07:09 PM",
                              " 8:07:09 PM", " 9:07:09 PM", "10:07:09 PM", "11:07:09 PM"};
  for (int hour = 0; hour < 24; ++hour) {
    DeskClock c(LocalTime{2024, 3, 9, hour, 7, 9});
    drawTimeDateReadout(c.s);
    ASSERT_EQ(c.host.prints.size(), 4u);
    // The four prints come in the order TIME, its value, DATE, its value, so index 1 is the time
    // itself.
    const Printed& time = c.host.prints[1];
    EXPECT_EQ(time.text, expected[hour]);
    EXPECT_EQ(time.row, 28);
    EXPECT_EQ(time.column, 12);
    EXPECT_FALSE(time.newline);
    EXPECT_EQ(c.pf.textColour(), 12);
  }
  DeskClock c(LocalTime{2024, 3, 9, 23, 59, 59});
  drawTimeDateReadout(c.s);
  expectPrinted(c, "TIME", 27, 15, 12);
  expectPrinted(c, "11:59:59 PM", 28, 12, 12);
  expectPrinted(c, "DATE", 27, 39, 12);
  expectPrinted(c, "03-09-2024", 28, 36, 12);
}

TEST(IndicatorLights, ColoursAndTheCaptionPairedWithTheTwelfthSquare) {
  // Indexed by the caption's colour, 1 to 4: a caption in 3 goes with a square in 14. Entry 0 only
  // fills the place.
  const int squareColourOf[] = {0, 10, 12, 14, 15};
  std::set<int> captionColours;
  // The colours depend on the clock's second, so forty different seconds try many combinations,
  // each on a fresh screen.
  for (int second = 0; second < 40; ++second) {
    DeskClock c(LocalTime{2024, 3, 9, 7, 0, second});
    drawIndicatorLights(c.s);
    for (int x : {605, 620})
      for (int y : {105, 120, 135, 150, 165, 180}) {
        const int colour = c.pf.pixel(x, y);
        EXPECT_TRUE(colour == 10 || colour == 12 || colour == 14 || colour == 15) << x << "," << y;
      }
    for (int x = 270; x <= 370; x += 20) {
      EXPECT_GE(c.pf.pixel(x, 463), 2);
      // A second point, two pixels right and down, must match the first, which an outline alone
      // would not give.
      EXPECT_EQ(c.pf.pixel(x + 2, 465), c.pf.pixel(x, 463)) << "the disc is solid";
    }
    ASSERT_EQ(c.host.prints.size(), 1u);
    const Printed& caption = c.host.prints[0];
    EXPECT_EQ(caption.row, 1);
    EXPECT_EQ(caption.column, 33);
    ASSERT_GE(caption.colour, 1);
    ASSERT_LE(caption.colour, 4);
    // The square at 605,165 has to agree with the caption in every second tried, so the two share
    // one choice of colour.
    EXPECT_EQ(c.pf.pixel(605, 165), squareColourOf[caption.colour]);
    captionColours.insert(caption.colour);
  }
  // Without this, a colour that never changed would pass every check above.
  EXPECT_GT(captionColours.size(), 1u) << "the colours follow the seconds";
}

}  // namespace
}  // namespace lw
