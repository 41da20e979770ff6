// Leaving unwinds to the one dispatcher: however often the user leaves, nothing piles up.
#include <gtest/gtest.h>
#include <malloc.h>

#include "app/program.h"
#include "platform/keys.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

// Answers the menu with "2" and the full-screen face with F4, round after round.
struct RoundTripHost : HeadlessHost {
  int rounds = 0;
  int wanted = 0;
  std::uintptr_t firstDepth = 0, lastDepth = 0;
  std::size_t heapAtRound10 = 0, heapAtEnd = 0;

  void onPrint(const Platform& pf, int, int, int, std::string_view text, bool) override {
    if (text == "2-FULL SCREEN") {
      int marker = 0;
      auto depth = reinterpret_cast<std::uintptr_t>(&marker);
      if (rounds == 0) firstDepth = depth;
      lastDepth = depth;
      if (rounds == 10) heapAtRound10 = mallinfo2().uordblks;
      if (rounds == wanted) {
        heapAtEnd = mallinfo2().uordblks;
        const_cast<Platform&>(pf).requestEnd("until");
        return;
      }
      ++rounds;
      pressAt(pf.seconds(), KeyPress{'2', 0});
    } else if (text == "F1-KEY ASSIGNMENTS") {
      pressAt(pf.seconds(), test::functionKeyPress(4));
    }
  }
};

TEST(Dispatcher, HundredThousandRoundTripsLeaveStackAndHeapAsTheyWere) {
  RoundTripHost host;
  host.wanted = 100'000;
  Platform pf(host);
  ClockState s{pf};
  EXPECT_STREQ(runProgram(s), "until");
  EXPECT_EQ(host.rounds, host.wanted);
  EXPECT_EQ(host.firstDepth, host.lastDepth) << "the title runs at the same stack depth every time";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(host.heapAtRound10, host.heapAtEnd);
#endif
}

}  // namespace
}  // namespace lw
