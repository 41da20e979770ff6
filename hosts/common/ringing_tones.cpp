#include "hosts/common/ringing_tones.h"

namespace lw {

namespace {
// Longer than the pause between the alarm's sweeps (a second and the face's delay), shorter than
// any other stretch without tones while it rings.
constexpr double sweepPauseSeconds = 2;
// The next tone of a sweep starts once the machine has seen the last one end, which the host may
// see first: a gap this short is no silence.
constexpr double toneGapSeconds = 0.1;
}  // namespace

void RingingTones::note(const Tone& tone) { lastEnd_ = tone.start + tone.duration; }

bool RingingTones::ringing(Steps now, Steps stepsPerSecond) const {
  return lastEnd_ && now <= *lastEnd_ + Steps(sweepPauseSeconds * double(stepsPerSecond));
}

std::optional<Steps> RingingTones::soundingUntil(Steps now, Steps stepsPerSecond) const {
  if (!lastEnd_) return std::nullopt;
  Steps end = *lastEnd_ + Steps(toneGapSeconds * double(stepsPerSecond));
  if (now < end) return end;
  return std::nullopt;
}

}  // namespace lw
