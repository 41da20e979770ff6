// Tells, once, that the machine cannot keep the pace asked for: over several seconds in a row it
// kept fewer steps a second than its rate, so that its clock runs slow. A stop of the process (a
// suspended computer) or a single hiccup is no slowness.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace lw {

class PaceWarning {
 public:
  explicit PaceWarning(Steps stepsPerSecond) : rate_(stepsPerSecond) {}

  // The machine at `step` at real time `realSeconds` (any steady clock), as seen at each sync;
  // the warning's line, without the program's name, the once it is due.
  std::optional<std::string> note(Steps step, double realSeconds);

 private:
  void restart(Steps step, double realSeconds);

  Steps rate_;
  bool started_ = false;
  bool told_ = false;
  Steps windowStep_ = 0;       // where the current measuring window began
  double windowSeconds_ = 0;
  int slowWindows_ = 0;        // slow windows in a row, and what they kept
  Steps slowSteps_ = 0;
  double slowSeconds_ = 0;
};

}  // namespace lw
