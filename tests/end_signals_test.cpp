// SIGINT, SIGTERM and SIGHUP: temporaries removed, the window's loop told, nohup respected.
#include <gtest/gtest.h>

#include <poll.h>

#include <csignal>
#include <cstdlib>

#include "hosts/common/end_signals.h"
#include "platform/files/file_writes.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Two temporaries beside `target`, then the signal `times` times.
[[noreturn]] void signalledWithTemporaries(const std::string& target, int sig, bool loop, int times) {
  if (loop) {
    noteEndSignals();
  } else {
    removeTemporariesOnEndSignals();
  }
  {
    TempFile first;
    TempFile second;
    std::string error;
    if (!first.create(target, 0644, error) || !second.create(target, 0644, error)) std::_Exit(3);
    for (int i = 0; i < times; ++i) std::raise(sig);
  }
  std::_Exit(endSignalled() ? 0 : 4);
}

// The children fork from the test (the "fast" style, no threads here), so that they share its directory.
struct EndSignals : ::testing::Test {
  test::TempDir dir;
};

TEST_F(EndSignals, WithoutALoopTheTemporariesGoAndTheSignalKills) {
  for (int sig : endSignals) {
    EXPECT_EXIT(signalledWithTemporaries(dir.file("out.png"), sig, false, 1), ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{}) << sig;
  }
}

// The window's loop ends at the first signal; a second, should it not, ends the program.
TEST_F(EndSignals, WithALoopTheFirstIsNotedAndTheSecondKills) {
  for (int sig : endSignals) {
    EXPECT_EXIT(signalledWithTemporaries(dir.file("out.png"), sig, true, 1), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{}) << "unwinding removed them";
    EXPECT_EXIT(signalledWithTemporaries(dir.file("out.png"), sig, true, 2), ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{}) << sig;
  }
}

// A sleep that began before the signal wakes: the descriptor turns readable, and stays so.
TEST_F(EndSignals, TheFirstWakesASleep) {
  auto wokenBy = [](int sig) {
    noteEndSignals();
    pollfd watched{endSignalDescriptor(), POLLIN, 0};
    if (watched.fd < 0 || poll(&watched, 1, 0) != 0) std::_Exit(3);
    std::raise(sig);
    bool woken = poll(&watched, 1, 0) == 1 && poll(&watched, 1, 0) == 1;
    std::_Exit(woken ? 0 : 4);
  };
  for (int sig : endSignals) EXPECT_EXIT(wokenBy(sig), ::testing::ExitedWithCode(0), "") << sig;
}

// Started under nohup: the hang-up stays ignored.
TEST_F(EndSignals, AnIgnoredSignalStaysIgnored) {
  auto ignoredHangUp = [](bool loop) {
    std::signal(SIGHUP, SIG_IGN);
    if (loop) {
      noteEndSignals();
    } else {
      removeTemporariesOnEndSignals();
    }
    std::raise(SIGHUP);
    std::_Exit(endSignalled() ? 4 : 0);
  };
  EXPECT_EXIT(ignoredHangUp(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ignoredHangUp(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lw
