// The window show: clock text, frame, border and the clipping of the figures.
#include <gtest/gtest.h>

#include "graphic/window_show.h"
#include "platform/keys.h"
#include "tests/support/show_rig.h"

namespace lw {
namespace {

using test::ShowRig;

// Each time goes into a fresh ShowState, so no case can lean on what an earlier one left. The
// expected text is eight characters wide: the hour sits right-aligned in two columns and the
// seconds are dropped. 13:07:00 gives 13 - 12 = 1 and so " 1:07 PM", while hour 0 and hour 12 both
// read 12.
TEST(WindowShow, ClockTextOverTheHours) {
  struct Case {
    const char* time;
    const char* text;
  } cases[] = {
      {"07:05:33", " 7:05 AM"}, {"13:45:00", " 1:45 PM"}, {"12:00:10", "12:00 PM"},
      {"00:10:00", "12:10 AM"}, {"23:59:59", "11:59 PM"}, {"13:07:00", " 1:07 PM"},
      {"00:30:00", "12:30 AM"}, {"10:05:00", "10:05 AM"}, {"11:59:59", "11:59 AM"},
      {"22:00:00", "10:00 PM"}, {"01:00:00", " 1:00 AM"},
  };
  for (const Case& c : cases) {
    ShowState show;
    EXPECT_EQ(showClockText(show, c.time), c.text) << c.time;
  }
  // The call also leaves the hour in the state, as a number and as padded text: 21 becomes 9 and "
  // 9".
  ShowState show;
  showClockText(show, "21:15:00");
  EXPECT_EQ(show.showClockHour, 9);
  EXPECT_EQ(show.showClockHourText, " 9");
}

// SetUp plays the whole run and the tests only read what it recorded. Keys and the end are
// scheduled before run(), as they fall due on the virtual clock. Midnight comes two seconds in,
// the end at ten.
struct WindowRun : ::testing::Test {
  static constexpr LocalTime beforeMidnight{2024, 5, 1, 23, 59, 58};
  ShowRig rig{beforeMidnight};
  test::Outcome out;
  void SetUp() override {
    rig.writeSpeedFile(".3\r\n");
    rig.typeAt(0.1, "2");
    rig.typeAt(0.2, "5\r");
    rig.host.pressAt(1.0, KeyPress{0, scanUp});
    rig.host.pressAt(2.5, test::functionKeyPress(1));
    rig.host.endAt(10);
    out = rig.run();
  }
};

TEST_F(WindowRun, ClockTextFollowsTheTimeAcrossMidnight) {
  ASSERT_EQ(out.left, Target::WindowedFace);
  int before = 0, after = 0;
  for (const test::Printed& p : rig.host.prints) {
    if (p.text != "11:59 PM" && p.text != "12:00 AM") continue;
    EXPECT_EQ(std::tuple(p.row, p.column, p.colour, p.newline), std::tuple(25, 17, 12, false));
    (p.text == "11:59 PM" ? before : after) += 1;
  }
  // Without these counts a run that printed neither text would pass.
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

TEST_F(WindowRun, SpeedMessageShowsInsideTheWindow) {
  auto shown = rig.host.printsOf("MAXIMUM SPEED");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::tuple(shown[0].row, shown[0].column), std::tuple(14, 15));
  ASSERT_EQ(rig.host.printsOf("MAXAMUM SPEED").size(), 1u);
}

TEST_F(WindowRun, FiguresStayInsideTheFrame) {
  const Platform& pf = rig.pf;
  const int border = rig.s.show.borderColour;
  EXPECT_GE(border, 1);
  EXPECT_LE(border, 220);
  int inside = 0;
  for (int y = 0; y < 192; ++y) {  // the clock text's row below is left out
    for (int x = 0; x < 320; ++x) {
      const int px = pf.pixel(x, y);
      // Three nested rectangles: the viewport, a border one pixel wide, then a frame of three
      // pixels at the sides and two above and below. Each test excludes the ones before it.
      const bool inViewport = x >= 20 && x <= 295 && y >= 10 && y <= 185;
      const bool onBorder = !inViewport && x >= 19 && x <= 296 && y >= 9 && y <= 186;
      const bool onFrame = !inViewport && !onBorder && x >= 16 && x <= 299 && y >= 7 && y <= 188;
      if (inViewport) inside += px != 0;
      else if (onBorder) ASSERT_EQ(px, border) << x << "," << y;
      else if (onFrame) ASSERT_EQ(px, 1) << x << "," << y;
      else ASSERT_EQ(px, 0) << x << "," << y;
    }
  }
  // Pixels in the viewport have no expected colour, so an empty window is caught only here.
  EXPECT_GT(inside, 1000);
}

}  // namespace
}  // namespace lw
