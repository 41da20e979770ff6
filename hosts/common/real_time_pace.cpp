#include "hosts/common/real_time_pace.h"

#include <algorithm>
#include <cmath>

namespace lw {

RealTimePace::RealTimePace(Steps stepsPerSecond, double startSeconds, double frame)
    : stepsPerSecond_(std::max<Steps>(1, stepsPerSecond)),
      originSeconds_(startSeconds),
      frameSteps_(std::max<Steps>(1, std::llround(frame * double(stepsPerSecond_)))) {}

Steps RealTimePace::stepAt(double realSeconds) const {
  return Steps(std::floor((realSeconds - originSeconds_) * double(stepsPerSecond_)));
}

double RealTimePace::secondsAt(Steps step) const {
  return originSeconds_ + double(step) / double(stepsPerSecond_);
}

bool RealTimePace::forgiveLag(Steps now, double realSeconds) {
  if (realSeconds - secondsAt(now) <= maxLagSeconds) return false;
  originSeconds_ = realSeconds - double(now) / double(stepsPerSecond_);
  return true;
}

double RealTimePace::aheadSeconds(Steps now, double realSeconds) const {
  return std::max(0.0, secondsAt(now) - realSeconds);
}

}  // namespace lw
