// The word when the machine cannot keep its pace: once, after several slow seconds, not for a
// stop or a hiccup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/pace_warning.h"

namespace lw {
namespace {

// A stretch of a run: the machine keeps `keptShare` of its rate for `seconds`, seen at syncs
// `gapSeconds` apart (a frame, or a second while it only waits); a stop takes time and no steps.
struct Stretch {
  double keptShare;
  double seconds;
  double gapSeconds = 1.0 / 60;
};

// The lines the warning gave over the stretches, at a rate of a million steps a second.
std::vector<std::string> warnings(const std::vector<Stretch>& run) {
  constexpr Steps rate = 1'000'000;
  PaceWarning warning(rate);
  std::vector<std::string> lines;
  double now = 1000, stepExact = 0;
  for (const Stretch& s : run) {
    for (double end = now + s.seconds; now < end;) {
      now += s.gapSeconds;
      stepExact += s.keptShare * double(rate) * s.gapSeconds;
      if (std::optional<std::string> line = warning.note(Steps(stepExact), now)) lines.push_back(*line);
    }
  }
  return lines;
}

TEST(PaceWarning, ToldOnceWhenTheMachineStaysSlow) {
  const std::string slow = "the machine keeps only 886419 of 1000000 steps a second: its clock runs 11 % slow";
  struct Case {
    const char* what;
    std::vector<Stretch> run;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"on pace", {{1.0, 60}}, {}},
      {"ahead, sleeping it off", {{1.3, 60}}, {}},
      {"waiting, seen once a second", {{1.0, 60, 1.0}}, {}},
      {"slow for a minute", {{0.886419, 60}}, {slow}},
      {"slow, then on pace: said once", {{0.886419, 30}, {1.0, 30}, {0.886419, 30}}, {slow}},
      {"slow for a few seconds only", {{1.0, 10}, {0.5, 4}, {1.0, 30}}, {}},
      {"a hiccup of 0.4 s", {{1.0, 10}, {0, 0.4, 0.4}, {1.0, 30}}, {}},
      {"stopped for half a minute", {{1.0, 10}, {0, 30, 30}, {1.0, 30}}, {}},
      {"a hair slow", {{0.99, 60}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(warnings(c.run), c.lines) << c.what;
}

}  // namespace
}  // namespace lw
