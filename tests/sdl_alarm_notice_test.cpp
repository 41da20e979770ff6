// How the window tells that the alarm rings: from the machine's tones alone.
#include <gtest/gtest.h>

#include "hosts/sdl/alarm_notice.h"

namespace lw {
namespace {

constexpr Steps rate = 1'000'000;

TEST(RingingTones, FromTheFirstToneUntilASweepsPauseIsOver) {
  RingingTones tones;
  EXPECT_FALSE(tones.ringing(0, rate)) << "no tone yet";
  // A sweep: 17 tones of 0.5 to 0.9 ticks, one after the other.
  Steps at = 5 * rate;
  for (int hz = 500; hz <= 900; hz += 25) {
    Steps duration = Steps(double(hz) / 1000 / ticksPerSecond * double(rate));
    tones.note(Tone{at, float(hz), duration, float(hz) / 1000});
    EXPECT_TRUE(tones.ringing(at, rate));
    at += duration;
  }
  // The pause before the next sweep: a second and the face's delay.
  EXPECT_TRUE(tones.ringing(at + Steps(1.1 * rate), rate));
  EXPECT_TRUE(tones.ringing(at + 2 * rate, rate));
  EXPECT_FALSE(tones.ringing(at + 2 * rate + 1, rate)) << "silent longer than a pause: the ringing ended";
  // The same in machine seconds at another rate.
  RingingTones slow;
  slow.note(Tone{0, 500, 100, 0.5f});
  EXPECT_TRUE(slow.ringing(100 + 2 * 1000, 1000));
  EXPECT_FALSE(slow.ringing(100 + 2 * 1000 + 1, 1000));
}

}  // namespace
}  // namespace lw
