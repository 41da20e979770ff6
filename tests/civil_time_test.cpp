// The zoneless calendar of the replay's clock: the same on every system, right before 1970 (the
// replay's own scripts start as early as the year 1012) and across leap days, and the headless
// host's time from it.
#include <gtest/gtest.h>

#include "hosts/common/civil_time.h"
#include "hosts/common/minute_clock.h"
#include "hosts/headless/headless_host.h"

namespace lw {
namespace {

struct Instant {
  LocalTime time;
  std::int64_t seconds;
  int weekday, yearDay;  // 0 Sunday; 0 the first of January
};

const Instant instants[] = {
    {{1970, 1, 1, 0, 0, 0}, 0, 4, 0},
    {{1969, 12, 31, 23, 59, 59}, -1, 3, 364},
    {{1012, 5, 6, 7, 8, 9}, -30220707111, 3, 126},
    {{1900, 3, 1, 0, 0, 0}, -2203891200, 4, 59},
    {{1600, 2, 29, 23, 59, 59}, -11670912001, 2, 59},
    {{2000, 2, 29, 12, 0, 0}, 951825600, 2, 59},
    {{1, 1, 1, 0, 0, 0}, -62135596800, 1, 0},
    {{9999, 12, 31, 23, 59, 59}, 253402300799, 5, 364},
};

TEST(CivilTime, SecondsAndFieldsOfEachInstant) {
  for (const Instant& at : instants) {
    const LocalTime& t = at.time;
    EXPECT_EQ(civilSeconds(t), at.seconds) << t.year << '-' << t.month << '-' << t.day;
    std::tm tm{};
    std::time_t seconds = std::time_t(at.seconds);
    ASSERT_EQ(civilFields(&seconds, &tm), &tm);
    EXPECT_EQ(tm.tm_year + 1900, t.year) << at.seconds;
    EXPECT_EQ(tm.tm_mon + 1, t.month) << at.seconds;
    EXPECT_EQ(tm.tm_mday, t.day) << at.seconds;
    EXPECT_EQ(tm.tm_hour, t.hour) << at.seconds;
    EXPECT_EQ(tm.tm_min, t.minute) << at.seconds;
    EXPECT_EQ(tm.tm_sec, t.second) << at.seconds;
    EXPECT_EQ(tm.tm_wday, at.weekday) << at.seconds;
    EXPECT_EQ(tm.tm_yday, at.yearDay) << at.seconds;
  }
}

TEST(CivilTime, FieldsOutOfRangeCarryOver) {
  EXPECT_EQ(civilSeconds({1969, 13, 1, 0, 0, 0}), civilSeconds({1970, 1, 1, 0, 0, 0}));
  EXPECT_EQ(civilSeconds({1970, 0, 1, 0, 0, 0}), civilSeconds({1969, 12, 1, 0, 0, 0}));
  EXPECT_EQ(civilSeconds({1969, 2, 29, 0, 0, 60}), civilSeconds({1969, 3, 1, 0, 1, 0}));
}

TEST(CivilTime, TheHeadlessClockRunsOnBeforeNineteenSeventy) {
  HeadlessHost host({1012, 12, 31, 23, 59, 58});
  Platform pf(host);
  pf.waitKeyOrSeconds(3.5f);
  const LocalTime t = host.localTime(pf);
  EXPECT_EQ(t.year, 1013);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 1);
  EXPECT_NEAR(t.fraction, 0.5, 1e-3);
}

}  // namespace
}  // namespace lw
