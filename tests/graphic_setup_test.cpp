// The show's set-up screens: speed dialog, layout menu, running-time prompt, and their keys.
#include <gtest/gtest.h>

#include "graphic/setup_screens.h"
#include "platform/keys.h"
#include "tests/support/show_rig.h"

namespace lw {
namespace {

using test::ShowRig;

// The time of the text's first print, or -1 if it never came, which fails the checks that ask for
// a print no earlier than some moment.
double firstPrintAt(const ShowRig& rig, std::string_view text) {
  auto found = rig.host.printsOf(text);
  return found.empty() ? -1 : found.front().seconds;
}

// The first print of the text is at row, column in colour.
void expectPrintAt(const ShowRig& rig, std::string_view text, int row, int column, int colour) {
  const auto found = test::textsOf(rig.host.printsOf(text));
  // Stops here when the text was never printed, because front() needs an element.
  ASSERT_FALSE(found.empty()) << text;
  EXPECT_EQ(found.front(), (test::Text{std::string(text), row, column, colour}));
}

TEST(GraphicSetup, DialogStartsFreshAndTakesOnlyTheDigitsOneToEight) {
  ShowRig rig;
  rig.s.show.graphicSpeed = 0.3f;  // left from an earlier show: must not count
  rig.s.show.showClockHourText = "12";
  // None of these may choose a speed, nor may the function keys and the arrow after them. If one
  // did, the layout menu would appear before the 6 is typed at 0.3 s, and the check on its first
  // print would fail.
  rig.typeAt(0.1, "9aA0 ");
  rig.host.pressAt(0.2, test::functionKeyPress(1));
  rig.host.pressAt(0.21, test::functionKeyPress(3));
  rig.host.pressAt(0.22, KeyPress{0, scanUp});
  rig.host.at(0.25, [](Platform& pf) {
    for (int k = 1; k <= functionKeyCount; ++k) EXPECT_FALSE(pf.keyEnabled(k)) << "F" << k;
    // The function keys are switched off, not unbound: F3 still has its handler, though pressing
    // it at 0.21 s had no effect.
    EXPECT_EQ(pf.keyHandler(3), &leaveHandler<Target::GraphicShow>);
  });
  rig.typeAt(0.3, "6");
  rig.host.endAt(0.6);
  EXPECT_EQ(rig.run().endReason, "until");

  EXPECT_EQ(rig.host.modes.back(), 13);
  EXPECT_TRUE(rig.s.show.showClockHourText.empty());
  expectPrintAt(rig, "***************************************", 2, 1, 10);
  const std::pair<int, const char*> texts[] = {
      {5, "TO SET THE GRAPHIC SPEED"}, {7, "ENTER A NUMBER BETWEEN"},   {9, "1 AND 8. 1 BEING FOR THE"},
      {11, "SLOWEST COMPUTERS AND"},   {13, "8 FOR THE FASTEST. YOU"},   {15, "CAN RESET THE SPEED AS"},
      {17, "OFTEN AS YOU LIKE AND IT"}, {19, "WILL BE REMEMBERED"},      {21, "UNTIL NEXT CHANGED"}};
  for (auto [row, text] : texts) expectPrintAt(rig, text, row, 6, 10);
  expectPrintAt(rig, "**************************************", 23, 1, 10);
  EXPECT_GE(firstPrintAt(rig, "1-FULL SCREEN"), 0.3) << "only the 6 chose";
  // Key 6 picks the sixth speed, 0.0008, and the file gets it without the leading zero.
  EXPECT_EQ(rig.s.show.graphicSpeed, 0.0008f);
  EXPECT_EQ(rig.speedFile(), ".0008\r\n");
}

TEST(GraphicSetup, EscapeInTheDialogEndsTheProgramLeavingTheEmptyFile) {
  ShowRig rig;
  rig.typeAt(0.1, "\x1b");
  rig.host.endAt(0.5);
  EXPECT_EQ(rig.run().endReason, "program");
  // Loading creates the missing file before the dialog asks, so leaving without a choice leaves it
  // empty.
  EXPECT_EQ(rig.speedFile(), "");
}

TEST(GraphicSetup, StoredSpeedGoesStraightToTheMenuWhoseEscapeRedrawsIt) {
  ShowRig rig;
  rig.writeSpeedFile(".3\r\n");
  // The menu ignores 3. Were it taken, or did it redraw the screen, the count of two menus below
  // would not hold.
  rig.typeAt(0.1, "3");
  rig.typeAt(0.2, "\x1b");
  rig.host.at(0.25, [](Platform& pf) {
    const int colours[] = {42, 40, 38, 36};
    // Four boxes lie one inside the other, each a pixel further out than the last. Box 0 has
    // corners (100, 50) and (226, 120) in colour 42; box 3 has (97, 47) and (229, 123) in colour
    // 36.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pf.pixel(100 - i, 50 - i), colours[i]) << "box " << i;
      EXPECT_EQ(pf.pixel(226 + i, 120 + i), colours[i]) << "box " << i;
    }
  });
  rig.typeAt(0.3, "2");
  rig.host.endAt(0.6);
  rig.run();
  EXPECT_TRUE(rig.host.printsOf("TO SET THE GRAPHIC SPEED").empty());
  auto menus = rig.host.printsOf("1-FULL SCREEN");
  ASSERT_EQ(menus.size(), 2u) << "drawn, then again at Escape";
  EXPECT_GE(menus[1].seconds, 0.2);
  expectPrintAt(rig, "1-FULL SCREEN", 10, 15, 10);
  expectPrintAt(rig, "2-WINDOW", 12, 17, 10);
  EXPECT_EQ(rig.s.show.showLayout, ShowLayout::WindowShow);
  EXPECT_GE(firstPrintAt(rig, "ENTER GRAPHIC RUN TIME IN MINUTES"), 0.3);
}

TEST(GraphicSetup, RunningTimeZeroAsksTheSpeedAgainAndReplacesTheStoredOne) {
  ShowRig rig;
  rig.writeSpeedFile(".3\r\n");
  rig.typeAt(0.1, "1");
  rig.host.at(0.15, [](Platform& pf) {
    EXPECT_EQ(pf.pixel(5, 40), 42);
    EXPECT_EQ(pf.pixel(4, 39), 40);
    EXPECT_EQ(pf.pixel(292, 152), 37);
  });
  // A running time of 0 leads back to the speed dialog even though a speed is stored. There 2
  // stores .08 over .3, and the layout menu is drawn a second time.
  rig.typeAt(0.2, "0\r");
  rig.typeAt(0.3, "2");
  rig.host.endAt(0.6);
  rig.run();
  expectPrintAt(rig, "ENTER GRAPHIC RUN TIME IN MINUTES", 10, 3, 10);
  expectPrintAt(rig, "ENTER 0 TO RESET GRAPHIC SPEED", 14, 4, 10);
  expectPrintAt(rig, "", 16, 18, 10);  // the prompt of readLine: empty, no "? "
  EXPECT_GE(firstPrintAt(rig, "TO SET THE GRAPHIC SPEED"), 0.2);
  EXPECT_EQ(rig.speedFile(), ".08\r\n");
  EXPECT_EQ(rig.host.printsOf("1-FULL SCREEN").size(), 2u) << "the menu follows the new choice";
}

// Until the running time is armed, the timer keeps what it had: a snooze still rings among the screens.
TEST(GraphicSetup, ScreensLeaveTheTimerAlone) {
  ShowRig rig;
  // Counts its calls in the state that the handler gets as context.
  Handler snooze = [](void* context) { ++static_cast<ClockState*>(context)->cycleCount; };
  rig.pf.onTimer(1, snooze);
  rig.pf.timerOn();
  // No key is typed and no speed is stored, so the dialog waits throughout. A one-second timer
  // then rings at 1, 2 and 3 s before the end at 3.5 s.
  rig.host.endAt(3.5);
  rig.run();
  EXPECT_EQ(rig.s.cycleCount, 3);
  EXPECT_TRUE(rig.pf.timerEnabled());
  EXPECT_EQ(rig.pf.timerHandler(), snooze);
}

}  // namespace
}  // namespace lw
