/*
 * Reads the steady and wall clocks as seconds, and turns a run's recorded figures and the
 * machine's current step into one line of key=value text.
 */
#include "hosts/common/pace_figures.h"

#include <chrono>

#include "platform/number_text.h"

namespace lw {

double steadySeconds() {
  using namespace std::chrono;
  // The steady clock's zero is arbitrary, so only differences between two readings mean anything.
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
  // Steps and seconds count from the same moment, or the rate would be wrong: synced at step 1000
  // and 10 s, now at step 7000 and 13 s, gives 6000 / 3 = 2000. With no time elapsed it is 0, not
  // a division by zero.
  double rate = seconds > 0 ? double(pf.now() - (synced ? f.syncedStep : f.firstFrameStep)) / seconds : 0;
  std::string line = "stats: first-frame-ms=";  // written the same under any locale
  line.append(fixedText((f.firstFrameSeconds - startSeconds) * 1000, 1))
      .append(" first-frame-epoch=").append(fixedText(f.firstFrameEpoch, 6))
      .append(" run-seconds=").append(fixedText(seconds, 3))
      .append(" steps-per-second=").append(fixedText(rate, 0))
      .append(" target=").append(std::to_string(pf.stepsPerSecond()))
      .append(" frames=").append(std::to_string(shown.frames))
      .append(" pixels=").append(std::to_string(shown.pixels))
      .append(" renderer=").append(shown.renderer).append("\n");
  return line;
}

}  // namespace lw
