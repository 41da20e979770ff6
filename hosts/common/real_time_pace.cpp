/*
 * Converts between machine steps and real seconds through one movable origin. Forgiving a lag
 * shifts that origin, so every later conversion follows it. `frameTried` sets the earliest time of
 * the next frame, which `idleTurn` uses as a wake time.
 */
#include "hosts/common/real_time_pace.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {
// Frames are shown at most this share of a refresh apart, so that a frame that comes a little
// early is not missed; syncs come once a refresh, idle calls may come faster.
constexpr double minFrameShare = 0.75;
}  // namespace

// `stepsPerSecond_` has to be initialised first, as later members use it. Frames are whole steps:
// at 1000 steps a second, 1/60 s rounds to 17 steps, so the frame length is 0.017 s.
RealTimePace::RealTimePace(Steps stepsPerSecond, double startSeconds, double frame)
    : stepsPerSecond_(std::max<Steps>(1, stepsPerSecond)),
      originSeconds_(startSeconds),
      frameSteps_(std::max<Steps>(1, std::llround(frame * double(stepsPerSecond_)))),
      frameLength_(double(frameSteps_) / double(stepsPerSecond_)),
      minFrameGap_(minFrameShare * frame) {}

Steps RealTimePace::stepAt(double realSeconds) const {
  // Rounds down, so a step counts only once its time has fully come.
  return Steps(std::floor((realSeconds - originSeconds_) * double(stepsPerSecond_)));
}

double RealTimePace::secondsAt(Steps step) const {
  return originSeconds_ + double(step) / double(stepsPerSecond_);
}

bool RealTimePace::forgiveLag(Steps now, double realSeconds, double maxLag) {
  if (realSeconds - secondsAt(now) <= maxLag) return false;
  originSeconds_ = realSeconds - double(now) / double(stepsPerSecond_);
  return true;
}

double RealTimePace::aheadSeconds(Steps now, double realSeconds) const {
  return std::max(0.0, secondsAt(now) - realSeconds);
}

double RealTimePace::sleepBeforeSync(Steps now, double realSeconds, double leadSeconds, double maxLag) {
  // Comes first, because it may move the origin that the next line measures against.
  forgiveLag(now, realSeconds, maxLag);
  return std::max(0.0, aheadSeconds(now, realSeconds) - leadSeconds);
}

IdleTurn RealTimePace::idleTurn(Steps now, Steps deadline, double realSeconds, bool input, bool pending,
                                double resolution) const {
  // Needs `now` <= `deadline`; the machine neither goes back nor passes the deadline.
  Steps reached = std::clamp(stepAt(realSeconds), now, deadline);
  if (input) return {true, reached};
  double deadlineSeconds = secondsAt(deadline);
  if (reached >= deadline || deadlineSeconds - realSeconds < resolution) return {true, deadline};
  double wake = pending ? std::min(deadlineSeconds, nextFrameSeconds_) : deadlineSeconds;
  return {false, reached, wake};
}

}  // namespace lw
