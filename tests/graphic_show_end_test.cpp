// The show's end: the running time, F1 from anywhere in the figures, and the way back to the face.
#include <gtest/gtest.h>

#include "app/face_keys.h"
#include "app/program.h"
#include "graphic/show_end.h"
#include "platform/keys.h"
#include "tests/support/show_rig.h"

namespace lw {
namespace {

using test::ShowRig;

void countTick(void* context) { ++static_cast<ClockState*>(context)->cycleCount; }

// The machine time at which the show's timer leaves, within `limit` seconds of waiting.
std::optional<double> leaveAfter(Platform& pf, double limit) {
  const double start = pf.seconds();
  try {
    pf.emptySteps(pf.toSteps(limit));
  } catch (const Leave&) {
    return pf.seconds() - start;
  }
  return std::nullopt;
}

TEST(ShowEnd, RunningTimeRoundsToWholeSecondsWithinTheTimersRange) {
  struct Case {
    float minutes;
    std::optional<double> seconds;  // nothing: no show timer
  } cases[] = {
      {0.005f, std::nullopt}, {0.01f, 1},      {0.5f, 30},          {1440, 86400},
      {1441, std::nullopt},   {-1, std::nullopt}, {1e30f, std::nullopt}, {0.025f, 2},  // 1.5 to 2
      {0.0416666679f, 2},                                                          // 2.5 to 2
  };
  for (const Case& c : cases) {
    ShowRig rig;
    rig.pf.onTimer(5, countTick);  // an earlier binding, kept when the show's one fails
    rig.s.show.runMinutes = c.minutes;
    armShowEnd(rig.s);
    EXPECT_TRUE(rig.pf.timerEnabled()) << c.minutes;
    EXPECT_TRUE(rig.pf.keyEnabled(1));
    EXPECT_EQ(rig.pf.keyHandler(1), &handler<endGraphicShow>);
    if (!c.seconds) {
      EXPECT_EQ(rig.pf.timerHandler(), &countTick) << c.minutes;
      continue;
    }
    EXPECT_EQ(rig.pf.timerHandler(), &handler<endGraphicShow>) << c.minutes;
    auto left = leaveAfter(rig.pf, *c.seconds + 1);
    ASSERT_TRUE(left) << c.minutes;
    EXPECT_NEAR(*left, *c.seconds, 1e-5) << c.minutes;
  }
}

// What the show must give back as it found it.
struct Kept {
  std::int16_t delayCount;
  AlarmState alarm;
  StarField stars;
};

Kept keep(const ClockState& s) { return {s.delayCount, s.alarm, s.stars}; }

void expectKept(const Kept& before, const ClockState& s) {
  EXPECT_EQ(s.delayCount, before.delayCount);
  EXPECT_EQ(s.alarm.alarmOn, before.alarm.alarmOn);
  EXPECT_EQ(s.alarm.snoozing, before.alarm.snoozing);
  EXPECT_EQ(s.alarm.alarmText, before.alarm.alarmText);
  EXPECT_EQ(s.alarm.alarmHour + s.alarm.alarmMinute + s.alarm.alarmHalfDay,
            before.alarm.alarmHour + before.alarm.alarmMinute + before.alarm.alarmHalfDay);
  for (int i = 1; i <= smallStarCount; ++i) {
    EXPECT_EQ(s.stars.smallStars[i].x, before.stars.smallStars[i].x);
    EXPECT_EQ(s.stars.smallStars[i].y, before.stars.smallStars[i].y);
  }
  EXPECT_EQ(s.stars.largeStars[7].colour, before.stars.largeStars[7].colour);
}

void setClockUp(ClockState& s, FaceMode mode) {
  s.faceMode = mode;
  s.delayCount = 350;
  s.alarm = {1, 1, "7", "30", "AM", " 7:30 AM"};
  for (int i = 1; i <= smallStarCount; ++i) s.stars.smallStars[i] = {std::int16_t(i), std::int16_t(2 * i), 1, 15};
  s.stars.largeStars[7].colour = 9;
}

// The show with a stored speed, the layout key at 0.1 s and the running time at 0.2 s; the machine
// ends at 10 s.
void startShow(ShowRig& rig, const char* layout, const char* minutes, const char* speed = ".3") {
  rig.writeSpeedFile(std::string(speed) + "\r\n");
  rig.typeAt(0.1, layout);
  rig.typeAt(0.2, std::string(minutes) + "\r");
  rig.host.endAt(10);
}

TEST(ShowEnd, F1InAFigureReturnsToTheFaceItCameFrom) {
  struct Case {
    FaceMode mode;
    const char* layout;
    Target face;
  } cases[] = {
      {FaceMode::Windowed, "1", Target::WindowedFace},
      {FaceMode::FullScreen, "1", Target::FullScreenFace},
      {FaceMode::Windowed, "2", Target::WindowedFace},
      {FaceMode::FullScreen, "2", Target::FullScreenFace},
  };
  for (const Case& c : cases) {
    ShowRig rig;
    setClockUp(rig.s, c.mode);
    const Kept before = keep(rig.s);
    rig.pf.onTimer(430, countTick);  // the snooze, taken over by the show
    rig.pf.timerOn();
    startShow(rig, c.layout, "5", ".0001");  // figures that take minutes
    rig.host.pressAt(1.0, test::functionKeyPress(1));
    const test::Outcome out = rig.run();
    ASSERT_EQ(out.left, c.face) << c.layout;
    EXPECT_NEAR(out.seconds, 1.0, 0.001);
    EXPECT_FALSE(rig.pf.timerEnabled()) << "the snooze does not come back";
    EXPECT_TRUE(rig.pf.keyEnabled(1));
    EXPECT_EQ(rig.pf.keyHandler(1), &handler<showKeyAssignments>);
    EXPECT_EQ(rig.s.faceMode, c.mode);
    expectKept(before, rig.s);
  }
}

TEST(ShowEnd, F1DuringTheSpeedMessageEndsTheShowAtOnce) {
  ShowRig rig;
  startShow(rig, "1", "5");
  rig.host.pressAt(0.5, KeyPress{0, scanUp});
  rig.host.pressAt(0.8, test::functionKeyPress(1));
  const test::Outcome out = rig.run();
  EXPECT_EQ(out.left, Target::WindowedFace);
  EXPECT_NEAR(out.seconds, 0.8, 0.001);
  ASSERT_EQ(rig.host.printsOf("MAXIMUM SPEED").size(), 1u);
  EXPECT_TRUE(rig.host.printsOf("MAXAMUM SPEED").empty()) << "left before the erasing text";
  EXPECT_EQ(rig.speedFile(), ".3\r\n") << "the arrow keys are not saved";
}

TEST(ShowEnd, RunningTimeEndsTheShow) {
  ShowRig rig;
  startShow(rig, "1", ".02");  // 1.2 seconds, rounded to 1
  const test::Outcome out = rig.run();
  EXPECT_EQ(out.left, Target::WindowedFace);
  EXPECT_NEAR(out.seconds, 1.23, 0.01);
  EXPECT_FALSE(rig.pf.timerEnabled());
}

// A running time without a timer leaves an earlier snooze ringing during the show; F1 still ends it.
TEST(ShowEnd, FailedBindingKeepsTheSnoozeUntilF1) {
  ShowRig rig;
  rig.pf.onTimer(1, countTick);
  rig.pf.timerOn();
  startShow(rig, "2", "1441");
  rig.host.pressAt(2.5, test::functionKeyPress(1));
  const test::Outcome out = rig.run();
  EXPECT_EQ(out.left, Target::WindowedFace);
  EXPECT_EQ(rig.s.cycleCount, 2);
  EXPECT_FALSE(rig.pf.timerEnabled());
}

// The whole road: face, F3, the show's screens and figures, F1, the same face again.
TEST(ShowEnd, F3FromAFaceAndBack) {
  ShowRig rig;
  rig.writeSpeedFile(".3\r\n");
  rig.typeAt(0.1, "2");  // the full-screen face
  rig.host.pressAt(0.5, test::functionKeyPress(3));
  rig.typeAt(0.7, "1");
  rig.typeAt(0.8, "5\r");
  rig.host.pressAt(1.5, test::functionKeyPress(1));
  rig.host.endAt(2.5);
  EXPECT_STREQ(runProgram(rig.s), "until");
  EXPECT_EQ(rig.host.modes, (std::vector<int>{12, 13, 12}));
  EXPECT_EQ(rig.host.printsOf("1-FULL SCREEN").size(), 1u);
  EXPECT_EQ(rig.s.faceMode, FaceMode::FullScreen);
  EXPECT_EQ(rig.pf.keyHandler(3), &leaveHandler<Target::GraphicShow>) << "the face armed its keys again";
}

}  // namespace
}  // namespace lw
