// Machine time against real time: how far ahead, the lag that is forgiven, and an idle wait's turns.
#include <gtest/gtest.h>

#include "hosts/common/real_time_pace.h"

namespace lw {
namespace {

TEST(RealTimePace, AheadIsMachineTimeBeyondRealTime) {
  // Machine step 0 is tied to real second 100.0. A sixtieth of a second is 16'666.67 steps at this
  // rate, rounded to 16'667.
  RealTimePace pace(1'000'000, 100.0);
  EXPECT_EQ(pace.frameSteps(), 16'667);
  EXPECT_NEAR(pace.aheadSeconds(16'667, 100.0), 0.016667, 1e-9);
  // By 100.02 real time has reached step 20'000, past the machine's 16'667; a negative lead is
  // given as 0.
  EXPECT_DOUBLE_EQ(pace.aheadSeconds(16'667, 100.02), 0.0);
  EXPECT_EQ(pace.stepAt(100.5), 500'000);
  EXPECT_DOUBLE_EQ(pace.secondsAt(250'000), 100.25);
}

TEST(RealTimePace, LagBeyondALimitIsForgiven) {
  RealTimePace pace(1'000'000, 0.0);
  EXPECT_FALSE(pace.forgiveLag(900'000, 1.0 - 0.001)) << "a small lag is caught up";
  // A lag of just a tenth of a second is still caught up, so second 1.0 stays at step 1'000'000.
  EXPECT_FALSE(pace.forgiveLag(900'000, 1.0));
  EXPECT_EQ(pace.stepAt(1.0), 1'000'000);
  EXPECT_TRUE(pace.forgiveLag(500'000, 1.0));
  EXPECT_EQ(pace.stepAt(1.0), 500'000) << "the lagging step is now the present";
  EXPECT_NEAR(pace.aheadSeconds(500'000 + pace.frameSteps(), 1.0), 0.016667, 1e-9);
  // A hidden page's host, woken a minute late, catches up rather than forgive.
  EXPECT_FALSE(pace.forgiveLag(500'000, 61.0, 300)) << "a minute is caught up";
  // The forgiven lag tied step 500'000 to second 1.0, and 60 seconds add 60'000'000. At second 400
  // the lag is 399 s, over the limit of 300.
  EXPECT_EQ(pace.stepAt(61.0), 60'500'000);
  EXPECT_TRUE(pace.forgiveLag(500'000, 400.0, 300));
  EXPECT_EQ(pace.stepAt(400.0), 500'000);
}

TEST(RealTimePace, AnIdleWaitGoesOnAtInputOrTheDeadlineAndWakesForFrames) {
  RealTimePace pace(1'000, 0.0, 0.02);  // a frame of 20 steps; frames at most 15 ms apart
  struct Case {
    const char* what;
    double realSeconds;
    bool input, pending;
    double resolution;
    IdleTurn expected;
  };
  // The machine stands at step 100, the deadline at 400. Input at 0.05 s falls at step 50, but the
  // machine cannot go back, so the turn resumes at 100. At 0.3995 s the deadline is 0.5 ms off,
  // within the 1 ms resolution, and counts as reached.
  const Case cases[] = {
      {"input: where real time stands", 0.25, true, false, 0, {true, 250}},
      {"input before the machine's step: at the step", 0.05, true, false, 0, {true, 100}},
      {"the deadline reached", 0.5, false, false, 0, {true, 400}},
      {"the deadline within the resolution", 0.3995, false, false, 0.001, {true, 400}},
      {"nothing to show: sleep to the deadline", 0.2, false, false, 0, {false, 200, 0.4}},
      {"a picture waits: wake for its frame", 0.2, false, true, 0, {false, 200, 0.0}},
  };
  for (const Case& c : cases) {
    IdleTurn turn = pace.idleTurn(100, 400, c.realSeconds, c.input, c.pending, c.resolution);
    EXPECT_EQ(turn.resume, c.expected.resume) << c.what;
    EXPECT_EQ(turn.step, c.expected.step) << c.what;
    if (!c.expected.resume) {
      EXPECT_NEAR(turn.wakeSeconds, c.expected.wakeSeconds, 1e-9) << c.what;
    }
  }
  // A frame tried at 0.2 s puts the next one at 0.215 s.
  pace.frameTried(0.2);
  EXPECT_FALSE(pace.frameDue(0.21));
  EXPECT_TRUE(pace.frameDue(0.2151));
  EXPECT_NEAR(pace.idleTurn(100, 400, 0.21, false, true).wakeSeconds, 0.215, 1e-9) << "the next frame, not sooner";
}

TEST(RealTimePace, ASyncSleepsOffWhatIsAheadBeyondTheLead) {
  RealTimePace pace(1'000, 0.0, 0.02);
  EXPECT_NEAR(pace.sleepBeforeSync(300, 0.25, 0), 0.05, 1e-9);
  EXPECT_NEAR(pace.sleepBeforeSync(300, 0.25, 0.02), 0.03, 1e-9) << "a frame's lead is kept";
  EXPECT_DOUBLE_EQ(pace.sleepBeforeSync(300, 0.5, 0), 0.0) << "behind: the lag is forgiven, no sleep";
  EXPECT_EQ(pace.stepAt(0.5), 300);
  // Step 300 is now tied to 0.5 s, so second 10.5 is step 10'300: a lag of 10 s, within the limit
  // of 60.
  EXPECT_DOUBLE_EQ(pace.sleepBeforeSync(300, 10.5, 0, 60), 0.0) << "behind within the limit: no sleep";
  EXPECT_EQ(pace.stepAt(10.5), 10'300) << "and nothing forgiven";
}

}  // namespace
}  // namespace lw
