// Steps per second of the headless machine running the whole program on its title screen.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "platform/headless/headless_host.h"

namespace {

void TitleSteps(benchmark::State& state) {
  const double machineSeconds = 600;
  std::int64_t steps = 0;
  for (auto _ : state) {
    lw::HeadlessHost host;
    lw::Platform pf(host);
    lw::ClockState s{pf};
    host.endAt(machineSeconds);
    benchmark::DoNotOptimize(lw::runProgram(s));
    steps += pf.now();
  }
  state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(TitleSteps)->Unit(benchmark::kMillisecond);

}  // namespace
