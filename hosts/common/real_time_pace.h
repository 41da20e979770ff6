// The pace of a real-time host, written once for all of them: machine time on real time (the
// machine may run ahead by a lead before the host sleeps; a lag of more than maxLagSeconds is
// forgiven rather than raced through), frames shown at most once a refresh, and where an idle wait
// lets the machine go on. The hosts bring the means: their clock, their sleep, their present.
#pragma once

#include "platform/platform.h"

namespace lw {

inline constexpr double frameSeconds = 1.0 / 60;  // when the display tells no refresh rate
inline constexpr double maxLagSeconds = 0.1;

// One turn of an idle wait: go on at `step`, or sleep until `wakeSeconds` (or input) and ask again.
struct IdleTurn {
  bool resume = false;
  Steps step = 0;
  double wakeSeconds = 0;
};

class RealTimePace {
 public:
  // Machine step 0 is real time `startSeconds` (any steady clock); a frame lasts `frame` seconds.
  RealTimePace(Steps stepsPerSecond, double startSeconds, double frame = frameSeconds);

  // The machine step that real time `realSeconds` stands for.
  Steps stepAt(double realSeconds) const;
  // The real time at which the machine reaches `step`.
  double secondsAt(Steps step) const;
  // When the machine at `now` lags real time by more than `maxLag`, move real time's origin so
  // that `now` is the present; true when it did.
  bool forgiveLag(Steps now, double realSeconds, double maxLag = maxLagSeconds);
  // How long to sleep before the machine at `now` is due in real time (0 when it is not ahead).
  double aheadSeconds(Steps now, double realSeconds) const;
  // Machine steps of one display frame, and its seconds.
  Steps frameSteps() const { return frameSteps_; }
  double frameLength() const { return frameLength_; }

  // At a sync: the lag beyond `maxLag` forgiven, how long to sleep so that the machine at `now` is
  // at most `leadSeconds` ahead of real time.
  double sleepBeforeSync(Steps now, double realSeconds, double leadSeconds, double maxLag = maxLagSeconds);
  // A frame may be shown at `realSeconds`.
  bool frameDue(double realSeconds) const { return realSeconds >= nextFrameSeconds_; }
  // A frame was shown, or tried (a failed try keeps the frame rate too).
  void frameTried(double realSeconds) { nextFrameSeconds_ = realSeconds + minFrameGap_; }
  // In an idle wait of the machine at `now` up to `deadline`: go on where real time stands when
  // `input` came, at the deadline once it is less than `resolution` seconds away; else sleep to
  // the deadline, or to the next frame while a picture is `pending`.
  IdleTurn idleTurn(Steps now, Steps deadline, double realSeconds, bool input, bool pending,
                    double resolution = 0) const;

 private:
  Steps stepsPerSecond_;
  double originSeconds_;  // real time of machine step 0
  Steps frameSteps_;
  double frameLength_;
  double minFrameGap_;    // between two frames at the least
  double nextFrameSeconds_ = 0;
};

}  // namespace lw
