// The figures of a real-time host's run that --stats prints: when the first picture came, and the
// pace the machine kept from there.
#pragma once

#include <string>

#include "platform/platform.h"

namespace lw {

// Seconds of the steady clock.
double steadySeconds();
// Seconds since the epoch on the wall clock.
double epochSeconds();

struct PaceFigures {
  double firstFrameSeconds = -1;  // steady clock, when the first picture of a mode was shown
  double firstFrameEpoch = 0;     // the same moment on the wall clock
  Steps firstFrameStep = 0;       // the machine's step then
  double syncedSeconds = -1;      // steady clock, when the machine first stood on real time after it
  Steps syncedStep = 0;           // the machine's step then

  // The machine stands on real time at `step`, `seconds` on the steady clock: the pace is
  // measured from the first such moment after the first picture.
  void onTime(double seconds, Steps step) {
    if (syncedSeconds >= 0 || firstFrameSeconds < 0) return;
    syncedSeconds = seconds;
    syncedStep = step;
  }
  // The first picture was sent now, the machine at `step`.
  void firstFrame(Steps step) {
    firstFrameSeconds = steadySeconds();
    firstFrameEpoch = epochSeconds();
    firstFrameStep = step;
  }
};

// What a window shows, for the figures' line.
struct ShownFigures {
  long long frames = 0, pixels = 0;
  std::string renderer;
};

// The --stats line (with its newline) of a run that started at `startSeconds` (steadySeconds), at
// its end with the machine at `pf.now()`.
std::string statsLine(const PaceFigures& f, const Platform& pf, double startSeconds, const ShownFigures& shown);

}  // namespace lw
