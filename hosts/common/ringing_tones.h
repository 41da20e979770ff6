// Whether the alarm rings, as a host knows it: by the machine's tones alone.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace lw {

inline constexpr const char* ringingTitle = "LumenWatch \u2014 alarm";
inline constexpr const char* ringingTitleAscii = "LumenWatch - alarm";  // where only ASCII is read
// The bars' colour while a tone sounds unheard: the light red of the faces' "ALARM".
inline constexpr std::uint32_t ringingBarRgb = 0xFF5555;

// Whether the machine is ringing: tones have come, and the silence since the last one is no longer
// than the pause between two sweeps of the alarm.
class RingingTones {
 public:
  // A tone the machine started.
  void note(const Tone& tone);
  // Ringing at step `now` of a machine of that many steps a second.
  bool ringing(Steps now, Steps stepsPerSecond) const;
  // The step at which the sound at step `now` ends, the short gaps between the tones of a sweep
  // bridged; none when none sounds.
  std::optional<Steps> soundingUntil(Steps now, Steps stepsPerSecond) const;

 private:
  std::optional<Steps> lastEnd_;  // the step at which the latest tone ends
};

}  // namespace lw
