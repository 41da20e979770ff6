// The ringing alarm made noticeable, silent or not: while it rings the window's title says so and
// its taskbar button flashes; in full screen without sound the bars beside the picture light with
// the tones no one hears. Known only by the machine's tones.
#pragma once

#include <cstdint>

#include "hosts/common/ringing_tones.h"
#include "hosts/win32/win32_window.h"
#include "platform/platform.h"

namespace lw {

class AlarmCue {
 public:
  explicit AlarmCue(Win32Window& window) : window_(window) {}

  // A tone the machine started.
  void onTone(const Tone& tone);
  // The ringing may have ended: the title and the flash follow it.
  void update(const Platform& pf);
  // The bars' colour at step `now` (0xRRGGBB): lit while a tone sounds and is `unheard`, else black.
  std::uint32_t barRgb(Steps now, Steps stepsPerSecond, bool unheard);
  // The step at which the colour last given changes by itself; neverSteps when it does not.
  Steps barChangeStep() const { return litUntil_; }

 private:
  void show(bool ringing);

  Win32Window& window_;
  RingingTones tones_;
  bool shown_ = false;
  Steps litUntil_ = neverSteps;
};

}  // namespace lw
