#include "hosts/common/pace_figures.h"

#include <chrono>
#include <cstdio>

namespace lw {

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double epochSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string statsLine(const PaceFigures& f, const Platform& pf, double startSeconds, const ShownFigures& shown) {
  if (f.firstFrameSeconds < 0) return "stats: no frame was shown\n";
  // A machine that never caught up with real time is measured from its first picture.
  bool synced = f.syncedSeconds >= 0;
  double seconds = steadySeconds() - (synced ? f.syncedSeconds : f.firstFrameSeconds);
  double rate = seconds > 0 ? double(pf.now() - (synced ? f.syncedStep : f.firstFrameStep)) / seconds : 0;
  char line[512];
  std::snprintf(line, sizeof line,
                "stats: first-frame-ms=%.1f first-frame-epoch=%.6f run-seconds=%.3f "
                "steps-per-second=%.0f target=%lld frames=%lld pixels=%lld renderer=%s\n",
                (f.firstFrameSeconds - startSeconds) * 1000, f.firstFrameEpoch, seconds, rate,
                static_cast<long long>(pf.stepsPerSecond()), shown.frames, shown.pixels, shown.renderer.c_str());
  return line;
}

}  // namespace lw
