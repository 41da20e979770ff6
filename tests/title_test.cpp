// Start-up, the title screen and the face menu, run through the whole program.
#include <gtest/gtest.h>

#include "app/program.h"
#include "platform/keys.h"
#include "tests/support/pixels.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

struct Program {
  // The order of these members matters: each is built on the one above it, and they are destroyed
  // in reverse.
  test::RecordingHost host;
  Platform pf{host};
  ClockState s{pf};
  // Returns runProgram's word for what ended the run: "until" when the set time came, "program"
  // when a key ended it first.
  const char* run(double untilSeconds) {
    host.endAt(untilSeconds);
    return runProgram(s);
  }
};

TEST(Title, ShowsTheTextsMenuAndBoxesWithoutStars) {
  Program p;
  EXPECT_STREQ(p.run(1.0), "until");
  EXPECT_EQ(p.host.modes, std::vector<int>{12});
  struct Expected {
    const char* text;
    int row, column, colour;
  } expected[] = {{"KELMOTT SOFTWARE", 3, 34, 15}, {"LUMENWATCH", 5, 37, 15}, {"V1.0", 7, 40, 15},
                  {" 1-VIEWPORT", 15, 36, 10},     {"2-FULL SCREEN", 17, 36, 10}};
  for (const Expected& e : expected) {
    auto found = p.host.printsOf(e.text);
    ASSERT_EQ(found.size(), 1u) << e.text;
    EXPECT_EQ(found[0].row, e.row) << e.text;
    EXPECT_EQ(found[0].column, e.column) << e.text;
    EXPECT_EQ(found[0].colour, e.colour) << e.text;
  }
  // Found by its place, fourth in print order, so a text printed before it would shift the index.
  const auto& notice = p.host.prints[3];
  EXPECT_EQ(notice.row, 27);
  EXPECT_EQ(notice.column, 27);
  // The four nested boxes, inner first, one pixel apart.
  const int colours[] = {12, 4, 5, 13};
  // At i = 3 the corners are (207, 192) and (443, 303) in colour 13; the third check takes a point
  // on the top edge between them.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.pf.pixel(210 - i, 195 - i), colours[i]);
    EXPECT_EQ(p.pf.pixel(440 + i, 300 + i), colours[i]);
    EXPECT_EQ(p.pf.pixel(325, 195 - i), colours[i]);
  }
  // No stars: below the menu and outside the boxes, nothing but black.
  EXPECT_EQ(test::litPixels(p.pf, {0, 310, 639, 409}), 0);
}

TEST(Title, EscapeEndsTheProgramAndOtherKeysAreIgnored) {
  Program p;
  for (const char* key : {"3", "x", "\x0d"}) p.host.pressAt(0.5, KeyPress{key[0], 0});
  p.host.pressAt(0.5, KeyPress{0, scanUp});
  p.host.pressAt(0.5, test::functionKeyPress(1));
  p.host.pressAt(0.6, KeyPress{keyEscape, 0});
  // The word and the time together show that Escape ended the run, not an earlier key or the
  // 5-second limit.
  EXPECT_STREQ(p.run(5.0), "program");
  EXPECT_NEAR(p.pf.seconds(), 0.6, 0.01);
  EXPECT_EQ(p.host.printsOf("KELMOTT SOFTWARE").size(), 1u) << "the ignored keys redraw nothing";
}

TEST(Title, StartUpStateAndTheSameScatterEveryRun) {
  Program a, b;
  a.run(0.1);
  b.run(0.1);
  EXPECT_EQ(a.s.delayCount, 1000);
  EXPECT_EQ(a.s.alarm.alarmOn, 0);
  EXPECT_EQ(a.s.stars.smallCursor, 1);
  EXPECT_EQ(a.s.stars.largeCursor, 1);
  // Stars count from 1 up to and including largeStarCount, so the array needs one element more
  // than that.
  for (int i = 1; i <= largeStarCount; ++i) {
    EXPECT_EQ(a.s.stars.largeStars[std::size_t(i)].x, b.s.stars.largeStars[std::size_t(i)].x);
    EXPECT_EQ(a.s.stars.largeStars[std::size_t(i)].y, b.s.stars.largeStars[std::size_t(i)].y);
  }
  for (int k = 1; k <= functionKeyCount; ++k) EXPECT_FALSE(a.pf.keyEnabled(k));
}

}  // namespace
}  // namespace lw
