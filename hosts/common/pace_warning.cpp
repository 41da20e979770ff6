#include "hosts/common/pace_warning.h"

#include <cmath>

namespace lw {

namespace {
constexpr double measureSeconds = 2;
// In a row: no slowness of four seconds or less touches that many windows, and a stop of the
// process or a hiccup (a device opened) makes one window slow.
constexpr int slowWindowsToTell = 4;
// A window in which a machine keeps less than this share of its rate is slow.
constexpr double keptShare = 0.98;
constexpr double percent = 100;
}  // namespace

void PaceWarning::restart(Steps step, double realSeconds) {
  windowStep_ = step;
  windowSeconds_ = realSeconds;
}

std::optional<std::string> PaceWarning::note(Steps step, double realSeconds) {
  if (told_) return std::nullopt;
  if (!started_) {
    started_ = true;
    restart(step, realSeconds);
    return std::nullopt;
  }
  double seconds = realSeconds - windowSeconds_;
  if (seconds < measureSeconds) return std::nullopt;
  Steps kept = step - windowStep_;
  restart(step, realSeconds);
  if (double(kept) >= keptShare * double(rate_) * seconds) {
    slowWindows_ = 0, slowSteps_ = 0, slowSeconds_ = 0;
    return std::nullopt;
  }
  ++slowWindows_, slowSteps_ += kept, slowSeconds_ += seconds;
  if (slowWindows_ < slowWindowsToTell) return std::nullopt;
  told_ = true;
  double perSecond = double(slowSteps_) / slowSeconds_;
  long long slowPercent = std::llround((1 - perSecond / double(rate_)) * percent);
  return "the machine keeps only " + std::to_string(std::llround(perSecond)) + " of " + std::to_string(rate_) +
         " steps a second: its clock runs " + std::to_string(slowPercent) + " % slow";
}

}  // namespace lw
