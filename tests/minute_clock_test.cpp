// Civil time worked out once a minute: the same as the C library's for every second, across a
// change of the zone's offset and with the clock going back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "hosts/common/local_time.h"
#include "hosts/common/minute_clock.h"

namespace lw {
namespace {

// The zone for the length of a test, the old one back afterwards.
struct Zone {
  std::string old;
  bool had;
  explicit Zone(const char* name) : had(std::getenv("TZ") != nullptr) {
    if (had) old = std::getenv("TZ");
    setenv("TZ", name, 1);
    tzset();
  }
  ~Zone() {
    if (had) setenv("TZ", old.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
};

void expectSame(const LocalTime& a, const LocalTime& b, std::time_t at) {
  EXPECT_EQ(a.year, b.year) << at;
  EXPECT_EQ(a.month, b.month) << at;
  EXPECT_EQ(a.day, b.day) << at;
  EXPECT_EQ(a.hour, b.hour) << at;
  EXPECT_EQ(a.minute, b.minute) << at;
  ASSERT_EQ(a.second, b.second) << at;
}

TEST(MinuteClock, FollowsTheZoneAcrossItsChanges) {
  Zone berlin("Europe/Berlin");
  // 2026-03-29 01:00 UTC summer time begins (02:00 -> 03:00); 2026-10-25 01:00 UTC it ends.
  const std::time_t changes[] = {1774746000, 1792890000};
  std::tm probe{};
  std::time_t before = changes[0] - 1;
  localtime_r(&before, &probe);
  if (probe.tm_gmtoff != 3600) GTEST_SKIP() << "no zone data for Europe/Berlin here";
  for (std::time_t change : changes) {
    MinuteClock clock(&localtime_r);
    for (std::time_t t = change - 150; t <= change + 150; ++t) {
      std::tm tm{};
      localtime_r(&t, &tm);
      expectSame(clock.at(t, 0.5), localTimeOf(tm, 0.5), t);
    }
  }
  MinuteClock back(&localtime_r);
  for (std::time_t t : {changes[1] + 30, changes[1] - 3590, changes[1] - 3599, std::time_t(-61)}) {
    std::tm tm{};
    localtime_r(&t, &tm);
    expectSame(back.at(t, 0), localTimeOf(tm, 0), t);
  }
  EXPECT_EQ(back.at(changes[1], 0.25).fraction, 0.25);
}

TEST(MinuteClock, OddOffsetsOfOldTimesAreExact) {
  Zone amsterdam("Europe/Amsterdam");  // +00:19:32 before 1937
  MinuteClock clock(&localtime_r);
  for (std::time_t t = -1'500'000'000; t < -1'500'000'000 + 130; ++t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    expectSame(clock.at(t, 0), localTimeOf(tm, 0), t);
  }
}

}  // namespace
}  // namespace lw
