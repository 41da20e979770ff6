// The windowed face at the default rate: CPU time for a simulated hour, and memory over a simulated day.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "app/program.h"
#include "hosts/headless/headless_host.h"

namespace lw {
namespace {

constexpr double secondsPerHour = 3600;
constexpr double menuKeySeconds = 0.1;

// Resident memory now, in kilobytes.
long residentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The program from start-up with "1" pressed at the menu, so the windowed face runs until `hours` of
// machine time.
void runWindowedFace(HeadlessHost& host, double hours) {
  Platform pf(host);
  ClockState s{pf};
  host.pressAt(menuKeySeconds, KeyPress{'1', 0});
  host.endAt(hours * secondsPerHour);
  benchmark::DoNotOptimize(runProgram(s));
}

void BM_WindowedFaceOneHour(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessHost host(LocalTime{2024, 3, 1, 7, 0, 0});
    runWindowedFace(host, 1);
  }
  state.SetLabel("CPU time per simulated hour");
}

void BM_WindowedFaceOneDayMemory(benchmark::State& state) {
  long first = 0, last = 0, peak = 0;
  for (auto _ : state) {
    HeadlessHost host(LocalTime{2024, 3, 1, 0, 0, 0});
    for (int hour = 1; hour <= 24; ++hour) {
      host.at(hour * secondsPerHour - 1, [&, hour](Platform&) {
        const long now = residentKb();
        if (hour == 1) first = now;
        last = now;
        peak = std::max(peak, now);
      });
    }
    runWindowedFace(host, 24);
  }
  state.counters["rss_kB_after_1h"] = double(first);
  state.counters["rss_kB_after_24h"] = double(last);
  state.counters["rss_kB_peak"] = double(peak);
}

BENCHMARK(BM_WindowedFaceOneHour)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WindowedFaceOneDayMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lw
