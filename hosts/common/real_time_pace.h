// Keeps machine time on real time: the machine may run ahead by a frame before the host sleeps,
// and a lag of more than maxLagSeconds is forgiven rather than raced through.
#pragma once

#include "platform/platform.h"

namespace lw {

inline constexpr double frameSeconds = 1.0 / 60;  // when the display tells no refresh rate
inline constexpr double maxLagSeconds = 0.1;

class RealTimePace {
 public:
  // Machine step 0 is real time `startSeconds` (any steady clock); a frame lasts `frame` seconds.
  RealTimePace(Steps stepsPerSecond, double startSeconds, double frame = frameSeconds);

  // The machine step that real time `realSeconds` stands for.
  Steps stepAt(double realSeconds) const;
  // The real time at which the machine reaches `step`.
  double secondsAt(Steps step) const;
  // When the machine at `now` lags real time by more than the limit, move real time's origin so
  // that `now` is the present; true when it did.
  bool forgiveLag(Steps now, double realSeconds);
  // How long to sleep before the machine at `now` is due in real time (0 when it is not ahead).
  double aheadSeconds(Steps now, double realSeconds) const;
  // Machine steps of one display frame.
  Steps frameSteps() const { return frameSteps_; }

 private:
  Steps stepsPerSecond_;
  double originSeconds_;  // real time of machine step 0
  Steps frameSteps_;
};

}  // namespace lw
