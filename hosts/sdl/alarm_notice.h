// The alarm made noticeable on the desktop, silent or not: while it rings the window's title says so
// and an unfocused window asks for attention. The host knows the ringing only by the machine's tones.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <optional>

#include "platform/platform.h"

namespace lw {

inline constexpr const char* ringingTitle = "LumenWatch \u2014 alarm";
inline constexpr const char* ringingTitleAscii = "LumenWatch - alarm";  // where only ASCII is read

// Whether the machine is ringing: tones have come, and the silence since the last one is no longer
// than the pause between two sweeps of the alarm.
class RingingTones {
 public:
  // A tone the machine started.
  void note(const Tone& tone);
  // Ringing at step `now` of a machine of that many steps a second.
  bool ringing(Steps now, Steps stepsPerSecond) const;

 private:
  std::optional<Steps> lastEnd_;  // the step at which the latest tone ends
};

class AlarmNotice {
 public:
  // The window to retitle and flash; none (a window that is not ours) leaves all alone.
  explicit AlarmNotice(SDL_Window* window) : window_(window) {}

  // A tone the machine started.
  void onTone(const Platform& pf, const Tone& tone);
  // The ringing may have ended: the title and the flash follow it.
  void update(const Platform& pf);
  // A window that loses the focus while it rings asks for attention again.
  void handle(const SDL_Event& event);

 private:
  void show(bool ringing);

  SDL_Window* window_;
  RingingTones tones_;
  bool shown_ = false;  // the title and flash say it rings
};

}  // namespace lw
