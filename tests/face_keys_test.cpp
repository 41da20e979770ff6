// The function keys of the faces and the F1 key-assignment band.
#include <gtest/gtest.h>

#include "alarm/set_alarm.h"
#include "alarm/switch_alarm_off.h"
#include "app/face_keys.h"
#include "faces/full_screen_face.h"
#include "faces/windowed_face.h"
#include "speed/drift_speed.h"
#include "tests/support/desk_clock.h"

namespace lw {
namespace {

using test::DeskClock;
using test::functionKeyPress;
using test::keyOf;

// Key presses and screen probes are scheduled by machine time before the call under test, because
// that call blocks until they come. Some tests call the key-assignment band directly; others run
// the whole windowed face through the desk clock's run, which catches the way out and returns the
// target or end reason. The results are then read from the key bindings, the pixels and the
// recorded prints with their times.
TEST(FaceKeys, ArmedOnEachFaceWithItsOwnF7) {
  for (FaceMode face : {FaceMode::Windowed, FaceMode::FullScreen}) {
    DeskClock c;
    // The mode has to be set before arming, since it decides which handler F7 gets.
    c.s.faceMode = face;
    armFaceKeys(c.s);
    const Handler expected[] = {
        handler<showKeyAssignments>,
        handler<setAlarm>,
        leaveHandler<Target::GraphicShow>,
        leaveHandler<Target::TitleScreen>,
        handler<speedUp>,
        handler<slowDown>,
        face == FaceMode::Windowed ? handler<switchAlarmOffWindowed> : handler<switchAlarmOffFullScreen>,
    };
    // Keys count from 1 and the array from 0. The array has seven entries, so another function key
    // needs another entry.
    for (int k = 1; k <= functionKeyCount; ++k) {
      EXPECT_TRUE(c.pf.keyEnabled(k)) << k;
      EXPECT_EQ(c.pf.keyHandler(k), expected[k - 1]) << k;
    }
  }
}

TEST(FaceKeys, F3AndF4LeaveTheFace) {
  struct Case {
    int key;
    Target target;
  } cases[] = {{3, Target::GraphicShow}, {4, Target::TitleScreen}};
  for (const Case& k : cases) {
    DeskClock c;
    // The face loops until something ends it, so the press must be scheduled before it is entered.
    c.host.pressAt(0.2, functionKeyPress(k.key));
    const test::Outcome out = c.run([&] { enterWindowedFace(c.s); });
    ASSERT_TRUE(out.left.has_value());
    EXPECT_EQ(*out.left, k.target);
    EXPECT_NEAR(c.pf.seconds(), 0.2, 0.01);
  }
}

TEST(KeyAssignments, TheBandUntilAnyKeyThenTheFacesTopAgain) {
  for (FaceMode face : {FaceMode::Windowed, FaceMode::FullScreen}) {
    DeskClock c;
    c.s.faceMode = face;
    // Colour 6 everywhere shows how far the band reaches: row 0, column 0 and row 45 must keep it.
    c.pf.fillBox(0, 0, 639, 479, 6);
    // No pixel is -1, so a probe that never ran fails the checks below.
    int frame = -1, inside = -1;
    // Probed during the wait, because the band is already gone when the call returns.
    c.host.at(0.4, [&](Platform& pf) {
      frame = pf.pixel(9, 4);
      inside = pf.pixel(300, 10);
    });
    c.host.pressAt(0.5, keyOf("q"));
    showKeyAssignments(c.s);
    EXPECT_EQ(frame, 10);
    EXPECT_EQ(inside, 0);
    const struct {
      const char* text;
      int row, column, colour;
    } expected[] = {
        {"F2-SET ALARM", 2, 3, 13},  {"F3-GRAPHIC", 2, 17, 13},   {"F4-SKINS", 2, 29, 13},
        {"F5-SPEED UP", 2, 39, 13},  {"F6-SLOW DOWN", 2, 52, 13}, {"F7-ALARM OFF", 2, 66, 13},
        {"PRESS ENTER TO CONTINUE", 6, 30, 13}, {"PRESS ENTER TO CONTINUE", 6, 30, 0},
    };
    // The last caption appears twice, first in 13 and then in 0 at the same place, which erases
    // it. Comparing the count first keeps the loop within the recorded prints.
    ASSERT_EQ(c.host.prints.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      EXPECT_EQ(c.host.prints[i].text, expected[i].text);
      EXPECT_EQ(c.host.prints[i].row, expected[i].row) << expected[i].text;
      EXPECT_EQ(c.host.prints[i].column, expected[i].column) << expected[i].text;
      EXPECT_EQ(c.host.prints[i].colour, expected[i].colour) << expected[i].text;
    }
    const int background = face == FaceMode::Windowed ? 1 : 0;
    EXPECT_EQ(c.s.bandColour, background);
    // The cleared area runs from 1,1 to 639,44 in the face's own background: 1 for the windowed
    // face, 0 for the full-screen one.
    for (auto [x, y] : {std::pair{1, 1}, {639, 44}, {9, 4}, {300, 20}}) EXPECT_EQ(c.pf.pixel(x, y), background);
    EXPECT_EQ(c.pf.pixel(0, 0), 6);
    EXPECT_EQ(c.pf.pixel(300, 45), 6);
    EXPECT_EQ(c.pf.readKey(), "q") << "the key stays for the interrupted work";
    EXPECT_TRUE(c.pf.keyEnabled(1));
    EXPECT_EQ(c.pf.keyHandler(1), handler<showKeyAssignments>);
  }
}

TEST(KeyAssignments, EscapeAtTheWaitEndsTheProgramAtTheFaceLoop) {
  DeskClock c;
  c.host.pressAt(0.1, functionKeyPress(1));
  c.host.pressAt(0.5, keyOf("\x1b"));
  // The wait only looks at Escape and leaves it in the buffer, so the face loop reads it next and
  // ends the program.
  EXPECT_EQ(c.run([&] { enterWindowedFace(c.s); }).endReason, "program");
  EXPECT_NEAR(c.pf.seconds(), 0.5, 0.01);
  EXPECT_EQ(c.host.printsOf("F2-SET ALARM").size(), 1u);
}

TEST(KeyAssignments, F1AtTheWaitEndsItAndDoesNothingMore) {
  DeskClock c;
  c.host.pressAt(0.1, functionKeyPress(1));
  c.host.pressAt(0.5, functionKeyPress(1));
  // The second F1 ends only the wait and the face goes on, so the run needs an end of its own.
  c.host.endAt(1.0);
  c.run([&] { enterWindowedFace(c.s); });
  EXPECT_EQ(c.host.printsOf("F2-SET ALARM").size(), 1u);
  const auto erased = c.host.printsOf("PRESS ENTER TO CONTINUE");
  ASSERT_EQ(erased.size(), 2u);
  // The first print drew the caption and the second erased it, at the moment of the second press.
  EXPECT_NEAR(erased[1].seconds, 0.5, 0.01);
}

TEST(KeyAssignments, F2AtTheWaitRunsBeforeTheBandIsTakenAway) {
  DeskClock c;
  c.s.faceMode = FaceMode::FullScreen;
  // F2 must be armed, or it would arrive as an ordinary key and no handler would run.
  armFaceKeys(c.s);
  c.host.pressAt(0.5, functionKeyPress(2));
  // The press at 0.5 s starts the alarm questions, and these answers for hour, minute and half of
  // the day come 0.1 s later.
  c.typeAt(0.6, "8\r15\rAM\r");
  showKeyAssignments(c.s);
  EXPECT_EQ(c.s.alarm.alarmText, "8:15 AM");
  std::vector<std::string> order;
  for (const auto& p : c.host.prints)
    if (p.text == "HOUR? " || (p.text == "PRESS ENTER TO CONTINUE" && p.colour == 0)) order.push_back(p.text);
  EXPECT_EQ(order, (std::vector<std::string>{"HOUR? ", "PRESS ENTER TO CONTINUE"}));
}

}  // namespace
}  // namespace lw
