// Steps per second of the headless machine running the whole program: the title screen (which waits
// for its key without spending host time) and the full-screen face (every pass does real work).
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "hosts/headless/headless_host.h"

namespace {

void runFor(benchmark::State& state, const char* menuKey, double machineSeconds) {
  std::int64_t steps = 0;
  for (auto _ : state) {
    lw::HeadlessHost host;
    lw::Platform pf(host);
    lw::ClockState s{pf};
    if (menuKey != nullptr) host.pressAt(0.1, lw::KeyPress{menuKey[0], 0});
    host.endAt(machineSeconds);
    benchmark::DoNotOptimize(lw::runProgram(s));
    steps += pf.now();
  }
  state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}

void TitleSteps(benchmark::State& state) { runFor(state, nullptr, 3600); }
void FullScreenFaceSteps(benchmark::State& state) { runFor(state, "2", 60); }

BENCHMARK(TitleSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScreenFaceSteps)->Unit(benchmark::kMillisecond);

}  // namespace
