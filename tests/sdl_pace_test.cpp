// Machine time against real time: how far ahead, and the lag that is forgiven.
#include <gtest/gtest.h>

#include "hosts/common/real_time_pace.h"

namespace lw {
namespace {

TEST(RealTimePace, AheadIsMachineTimeBeyondRealTime) {
  RealTimePace pace(1'000'000, 100.0);
  // A frame is a sixtieth of a second: 1,000,000 / 60 = 16,666.7, rounded to 16,667 steps.
  EXPECT_EQ(pace.frameSteps(), 16'667);
  EXPECT_NEAR(pace.aheadSeconds(16'667, 100.0), 0.016667, 1e-9);
  // By 100.02 real time has reached step 20,000; a machine that is behind gets zero, not a
  // negative lead.
  EXPECT_DOUBLE_EQ(pace.aheadSeconds(16'667, 100.02), 0.0);
  EXPECT_EQ(pace.stepAt(100.5), 500'000);
  EXPECT_DOUBLE_EQ(pace.secondsAt(250'000), 100.25);
}

TEST(RealTimePace, LagBeyondALimitIsForgiven) {
  RealTimePace pace(1'000'000, 0.0);
  EXPECT_FALSE(pace.forgiveLag(900'000, 1.0 - 0.001)) << "a small lag is caught up";
  // A lag of 100,000 steps, 0.1 seconds, is still kept, and the refusal leaves the clock unmoved.
  EXPECT_FALSE(pace.forgiveLag(900'000, 1.0));
  EXPECT_EQ(pace.stepAt(1.0), 1'000'000);
  EXPECT_TRUE(pace.forgiveLag(500'000, 1.0));
  EXPECT_EQ(pace.stepAt(1.0), 500'000) << "the lagging step is now the present";
  EXPECT_NEAR(pace.aheadSeconds(500'000 + pace.frameSteps(), 1.0), 0.016667, 1e-9);
}

}  // namespace
}  // namespace lw
