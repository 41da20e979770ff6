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
    // One sound from the sweep's first tone to a tenth of a second after its last, the moments
    // between two tones bridged.
    EXPECT_EQ(tones.soundingUntil(at + duration, rate), at + duration + rate / 10) << hz << " Hz";
    at += duration;
  }
  EXPECT_EQ(tones.soundingUntil(at + rate / 10 - 1, rate), at + rate / 10);
  EXPECT_EQ(tones.soundingUntil(at + rate / 10, rate), std::nullopt) << "the pause after the sweep is silent";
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

TEST(RingingBody, TheTimeAsTheAlarmIsWritten) {
  struct Case { int hour, minute; const char* body; };
  for (Case c : {Case{7, 5, "7:05 AM"}, Case{0, 10, "12:10 AM"}, Case{12, 0, "12:00 PM"}, Case{23, 59, "11:59 PM"}}) {
    LocalTime t;
    t.hour = c.hour, t.minute = c.minute;
    EXPECT_EQ(ringingBody(t), c.body);
  }
}

}  // namespace
}  // namespace lw
