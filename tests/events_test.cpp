// The event rules: queue, hold, release, lifting, leaving, and no service inside waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/recording_host.h"

namespace lw {
namespace {

// Scheduled key presses and timer periods play out on simulated time, which moves only as the test
// steps the Platform. When a key event is served, the Platform calls a plain function with the
// context pointer, and that leads back to the machine, which logs the run and then performs the
// test's own action. Such an action may step further, enable or disable its key, or throw, which
// is how holding, nesting and leaving are provoked. The timer tests collect tick times the same
// way, and the pace tests run twin machines to show that jumping over idle steps equals polling
// through them.
struct Machine;
using Action = void (*)(Machine&, int key);

// A machine whose handlers log their runs and then do what the test asks of them.
struct Machine {
  test::RecordingHost host;
  Platform pf{host};
  std::vector<std::string> log;
  // Indexed by function key number. Slot 0 stays empty, so bind takes 1 to 7.
  Action onRun[8] = {};

  Machine() { pf.setHandlerContext(this); }
  void bind(int k, Action action) {
    onRun[k] = action;
    pf.onKey(k, handlers[k]);
    // Binding alone is not enough: a key that is not enabled goes to the key buffer instead of its
    // handler.
    pf.enableKey(k);
  }
  void run(int k) {
    // The entry is written before the action runs, so an action can tell its first run by a log
    // size of 1 and can extend its own entry.
    log.push_back("F" + std::to_string(k) + "@" + std::to_string(pf.now()));
    if (onRun[k]) onRun[k](*this, k);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) pf.pollEvents();
  }
  static const Handler handlers[8];
};

// A handler receives only the context, not the key, so each key gets its own function with the
// number built in.
template <int K>
void runKey(void* m) {
  static_cast<Machine*>(m)->run(K);
}
const Handler Machine::handlers[8] = {nullptr, runKey<1>, runKey<2>, runKey<3>, runKey<4>, runKey<5>, runKey<6>, runKey<7>};

using test::functionKeyPress;

TEST(Events, OldestQueuedRunsFirstAndOneOccurrencePerEvent) {
  Machine m;
  m.bind(1, nullptr);
  m.bind(2, nullptr);
  m.host.pressAt(0.001, functionKeyPress(2));
  m.host.pressAt(0.001, functionKeyPress(1));
  m.host.pressAt(0.001, functionKeyPress(2));
  // At the default pace a million steps make a second, so 2000 steps reach 2 ms, past the presses
  // at 1 ms.
  m.steps(2000);
  ASSERT_EQ(m.log.size(), 2u);
  EXPECT_EQ(m.log[0].substr(0, 2), "F2");
  EXPECT_EQ(m.log[1].substr(0, 2), "F1");
}

TEST(Events, PressDuringHandlerIsHeldThenDeliveredOnce) {
  Machine m;
  m.bind(1, [](Machine& mm, int) {
    // Stepping from about 1 ms to 4 ms passes both later presses while the key is held. The size
    // check keeps the second run from stepping again.
    if (mm.log.size() == 1) mm.steps(3000);  // presses come meanwhile
  });
  m.host.pressAt(0.001, functionKeyPress(1));
  m.host.pressAt(0.002, functionKeyPress(1));
  m.host.pressAt(0.003, functionKeyPress(1));
  m.steps(10000);
  ASSERT_EQ(m.log.size(), 2u) << "held, kept once, delivered after the return";
  EXPECT_GT(m.pf.now(), 0);
}

TEST(Events, DisablingOwnKeyAtTheEndDropsTheHeldPress) {
  Machine m;
  m.bind(1, [](Machine& mm, int k) {
    mm.steps(3000);
    // Disabling comes first because it drops the held press; enabling alone would deliver it.
    mm.pf.disableKey(k);
    mm.pf.enableKey(k);
  });
  m.host.pressAt(0.001, functionKeyPress(1));
  m.host.pressAt(0.002, functionKeyPress(1));
  m.steps(10000);
  EXPECT_EQ(m.log.size(), 1u);
}

TEST(Events, EnableInsideHandlerLiftsTheHoldSoASecondPressNests) {
  Machine m;
  // Static because an action is a plain function pointer and its lambda can capture nothing.
  static int depth;
  depth = 0;
  m.bind(2, [](Machine& mm, int k) {
    ++depth;
    mm.log.back() += "/depth" + std::to_string(depth);
    mm.pf.enableKey(k);
    mm.steps(3000);
    --depth;
  });
  m.host.pressAt(0.001, functionKeyPress(2));
  m.host.pressAt(0.002, functionKeyPress(2));
  m.steps(10000);
  ASSERT_EQ(m.log.size(), 2u);
  EXPECT_NE(m.log[1].find("/depth2"), std::string::npos) << "the second ran inside the first";
}

TEST(Events, LeavingHandlerKeepsItsHoldUntilReEnabled) {
  Machine m;
  struct Left {};
  // The throw skips the normal return, which is what would have released the hold.
  m.bind(4, [](Machine&, int) { throw Left{}; });
  m.host.pressAt(0.001, functionKeyPress(4));
  EXPECT_THROW(m.steps(5000), Left);
  m.host.pressAt(0.010, functionKeyPress(4));
  m.steps(20000);
  EXPECT_EQ(m.log.size(), 1u) << "still held: no second run";
  m.pf.enableKey(4);
  EXPECT_THROW(m.steps(10), Left) << "enabling lifts the hold and delivers the kept press";
}

TEST(Events, DisabledKeyReachesReadKeyAsScanCode) {
  Machine m;
  m.host.pressAt(0.0, functionKeyPress(1));
  m.host.pressAt(0.0, KeyPress{'a', 0});
  m.steps(10);
  // The unbound F1 keeps its place ahead of the letter typed after it.
  EXPECT_EQ(m.pf.readKey(), extendedKey(scanF1));
  EXPECT_EQ(m.pf.readKey(), "a");
  EXPECT_EQ(m.pf.readKey(), "");
  EXPECT_TRUE(m.log.empty());
}

TEST(Events, NoServiceInsideWaitsButRightAfter) {
  Machine m;
  m.bind(1, nullptr);
  m.host.pressAt(0.5, functionKeyPress(1));
  m.pf.waitKeyOrSeconds(3);
  EXPECT_TRUE(m.log.empty()) << "the wait ended at the event but did not run it";
  EXPECT_NEAR(m.pf.seconds(), 0.5, 0.001);
  m.pf.pollEvents();
  EXPECT_EQ(m.log.size(), 1u);
}

TEST(Events, KeyBufferHoldsSixteenKeys) {
  Machine m;
  for (int i = 0; i < 20; ++i) m.host.pressAt(0.0, KeyPress{char('a' + i), 0});
  m.steps(2);
  std::string typed;
  for (std::string k = m.pf.readKey(); !k.empty(); k = m.pf.readKey()) typed += k;
  // The first sixteen stay and the last four, q to t, are lost.
  EXPECT_EQ(typed, "abcdefghijklmnop");
}

// --- the timer ---

struct TimerMachine : Machine {
  std::vector<double> ticks;
  static void tick(void* m) {
    // The context was stored as a Machine pointer, so Machine has to stay the first base for this
    // cast to reach the whole object.
    auto* t = static_cast<TimerMachine*>(m);
    t->ticks.push_back(t->pf.seconds());
  }
};

TEST(Timer, TicksEveryPeriod) {
  TimerMachine m;
  ASSERT_TRUE(m.pf.onTimer(2, TimerMachine::tick));
  m.pf.timerOn();
  m.pf.emptySteps(5'000'000);
  ASSERT_EQ(m.ticks.size(), 2u);
  EXPECT_NEAR(m.ticks[0], 2.0, 1e-5);
  EXPECT_NEAR(m.ticks[1], 4.0, 1e-5);
}

TEST(Timer, TickHeldByItsOwnHandlerIsDroppedByOff) {
  TimerMachine m;
  static auto slowTick = [](void* c) {
    auto* t = static_cast<TimerMachine*>(c);
    t->ticks.push_back(t->pf.seconds());
    // This tick begins at 2 s and steps to 5 s, so the one due at 4 s is waiting when the timer
    // goes off.
    t->pf.emptySteps(3'000'000);  // the next tick comes while this one is held
    t->pf.timerOff();
  };
  m.pf.onTimer(2, slowTick);
  m.pf.timerOn();
  m.pf.emptySteps(20'000'000);
  EXPECT_EQ(m.ticks.size(), 1u);
}

TEST(Timer, OnRestartsTheCountOnlyWhenItWasOff) {
  TimerMachine m;
  m.pf.onTimer(10, TimerMachine::tick);
  m.pf.timerOn();
  m.pf.emptySteps(4'000'000);
  m.pf.timerOn();  // already on: the count goes on
  // This reaches 11 s. Had the second call restarted the count, the tick would be due at 14 s and
  // none would be seen.
  m.pf.emptySteps(7'000'000);
  ASSERT_EQ(m.ticks.size(), 1u);
  EXPECT_NEAR(m.ticks[0], 10.0, 1e-5);
  m.pf.timerOff();
  m.pf.emptySteps(3'000'000);
  m.pf.timerOn();  // was off: a fresh count of 10 s
  double from = m.pf.seconds();
  m.pf.emptySteps(11'000'000);
  ASSERT_EQ(m.ticks.size(), 2u);
  // A count carried on from before would tick at 20 s, only 6 s after the restart at 14 s.
  EXPECT_NEAR(m.ticks[1] - from, 10.0, 1e-5);
}

TEST(Timer, BindingOutsideItsRangeIsPassedOver) {
  TimerMachine m;
  for (std::int64_t bad : {std::int64_t(0), std::int64_t(-5), std::int64_t(86'401)}) EXPECT_FALSE(m.pf.onTimer(bad, TimerMachine::tick));
  EXPECT_EQ(m.pf.timerHandler(), nullptr);
  EXPECT_TRUE(m.pf.onTimer(86'400, TimerMachine::tick));
}

// --- pace ---

TEST(Pace, EmptyStepsMatchPollingStepForStep) {
  TimerMachine jumped, polled;
  for (TimerMachine* m : {&jumped, &polled}) {
    m->pf.onTimer(1, TimerMachine::tick);
    m->pf.timerOn();
    m->host.pressAt(0.7, KeyPress{'x', 0});
  }
  // The jump of 2.5 s crosses the key at 0.7 s and the ticks at 1 s and 2 s, and must stop for
  // each.
  jumped.pf.emptySteps(2'500'000);
  for (int i = 0; i < 2'500'000; ++i) polled.pf.pollEvents();
  EXPECT_EQ(jumped.pf.now(), polled.pf.now());
  EXPECT_EQ(jumped.ticks, polled.ticks);
  EXPECT_EQ(jumped.pf.readKey(), "x");
}

TEST(Pace, AwaitKeyMatchesPollingReadKey) {
  TimerMachine awaited, polled;
  for (TimerMachine* m : {&awaited, &polled}) {
    m->pf.onTimer(1, TimerMachine::tick);
    m->pf.timerOn();
    m->host.pressAt(2.5, KeyPress{'k', 0});
  }
  EXPECT_EQ(awaited.pf.awaitKey(), "k");
  // Reading an empty buffer itself takes a step, so this loop moves time on until the key arrives.
  std::string key;
  while (key.empty()) key = polled.pf.readKey();
  EXPECT_EQ(key, "k");
  EXPECT_EQ(awaited.pf.now(), polled.pf.now());
  EXPECT_EQ(awaited.ticks, polled.ticks);
}

TEST(Pace, StepsAtTheRateMakeMachineSeconds) {
  test::RecordingHost host;
  Platform pf(host, 250'000);
  pf.emptySteps(500'000);
  EXPECT_DOUBLE_EQ(pf.seconds(), 2.0);
}

}  // namespace
}  // namespace lw
