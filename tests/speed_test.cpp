// F5 and F6: the drift speed's steps, limits, messages and the windowed face's repaint.
#include <gtest/gtest.h>

#include "app/face_keys.h"
#include "speed/drift_speed.h"
#include "tests/support/desk_clock.h"

namespace lw {
namespace {

using test::DeskClock;

// From 1000, twenty presses of speedUp at 50 each reach 0, and 180 of slowDown add 9000 to reach
// 10000. The press that lands on a limit is still silent; only the next one prints, and it leaves
// delayCount alone.
TEST(DriftSpeed, StepsOf50WithinTheLimitsAndTheirMessages) {
  struct Case {
    void (*press)(ClockState&);
    int presses;
    std::int16_t reached;
    const char* message;
    int column;
  } cases[] = {{speedUp, 20, 0, "MAX SPEED", 37}, {slowDown, 180, 10000, "MINIMUM SPEED", 35}};
  for (const Case& k : cases) {
    DeskClock c;
    c.s.delayCount = 1000;
    for (int i = 0; i < k.presses; ++i) k.press(c.s);
    EXPECT_EQ(c.s.delayCount, k.reached);
    EXPECT_TRUE(c.host.prints.empty()) << "no message before the limit";
    const double before = c.pf.seconds();
    k.press(c.s);
    EXPECT_EQ(c.s.delayCount, k.reached);
    ASSERT_EQ(c.host.prints.size(), 2u);
    // The same text goes to the same cells twice, in colour 12 and then in colour 0, so the second
    // print blanks the first.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(c.host.prints[i].text, k.message);
      EXPECT_EQ(c.host.prints[i].row, 14);
      EXPECT_EQ(c.host.prints[i].column, k.column);
      EXPECT_EQ(c.host.prints[i].colour, i == 0 ? 12 : 0);
    }
    EXPECT_NEAR(c.pf.seconds() - before, 1.0, 0.01) << "shown for one second";
  }
}

// One press each way cancels out, leaving only the repaint to see. Over a ground of colour 7,
// column 49 and row 471 lie outside the band and keep it in both faces.
TEST(DriftSpeed, OnlyTheWindowedFaceGetsItsLeftBandRepainted) {
  for (FaceMode face : {FaceMode::Windowed, FaceMode::FullScreen}) {
    DeskClock c;
    c.s.faceMode = face;
    c.s.delayCount = 1000;
    c.pf.fillBox(0, 0, 639, 479, 7);
    speedUp(c.s);
    slowDown(c.s);
    EXPECT_EQ(c.s.delayCount, 1000);
    EXPECT_EQ(c.pf.pixel(25, 200), face == FaceMode::Windowed ? 1 : 7);
    EXPECT_EQ(c.pf.pixel(2, 20), face == FaceMode::Windowed ? 1 : 7);
    EXPECT_EQ(c.pf.pixel(49, 200), 7);
    EXPECT_EQ(c.pf.pixel(25, 471), 7);
  }
}

// The key cuts the one-second message short but stays in the buffer for readKey. Two prints are
// one message, drawn and blanked.
TEST(DriftSpeed, OwnKeyAtTheMessageIsAnOrdinaryKeyThatEndsTheWait) {
  DeskClock c;
  armFaceKeys(c.s);
  c.host.pressAt(0.3, test::functionKeyPress(5));
  speedUp(c.s);
  EXPECT_NEAR(c.pf.seconds(), 0.3, 0.01);
  EXPECT_EQ(c.host.printsOf("MAX SPEED").size(), 2u) << "not run again inside itself";
  EXPECT_EQ(c.pf.readKey(), test::functionKey(5));
  EXPECT_TRUE(c.pf.keyEnabled(5));
  EXPECT_EQ(c.pf.keyHandler(5), handler<speedUp>);
}

}  // namespace
}  // namespace lw
