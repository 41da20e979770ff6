// The alarm made noticeable on the desktop, silent or not: while it rings the window's title says so,
// an unfocused window asks for attention, and a notification stands in the desktop's notification
// area; in full screen without sound the bars beside the picture light with the tones no one hears.
// The host knows the ringing only by the machine's tones.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "hosts/common/ringing_tones.h"
#include "hosts/sdl/desktop_notice.h"
#include "hosts/sdl/window_frame.h"

namespace lw {

inline constexpr const char* ringingSummary = "Alarm";

// The text of a notification of the ringing: the time it began, as the alarm is set ("7:05 AM").
std::string ringingBody(const LocalTime& began);

class AlarmNotice {
 public:
  // The window to retitle and flash; none (a window that is not ours) leaves it alone.
  explicit AlarmNotice(WindowFrame* window);

  // A tone the machine started, at local time `now`.
  void onTone(const Tone& tone, const LocalTime& now);
  // The ringing may have ended: the title, the flash and the notification follow it.
  void update(const Platform& pf);
  // A window that loses the focus while it rings asks for attention again.
  void handle(const SDL_Event& event);
  // The bars' colour at step `now` (0xRRGGBB): lit while a tone sounds and is `unheard` (no sound,
  // and a full screen hides the title), else black.
  std::uint32_t barRgb(Steps now, Steps stepsPerSecond, bool unheard);
  // The step at which the colour last given changes by itself; neverSteps when it does not.
  Steps barChangeStep() const { return litUntil_; }
  // The clock has no sound (`message` says why): said in the notification area too, where
  // standard error reaches no terminal; not from a screensaver's window, started time and again.
  void tellSilence(const std::string& message);

 private:
  void show(bool ringing, const std::string& body);  // body: the notification's, while it rings

  WindowFrame* window_;
  DesktopNotice desktop_;
  RingingTones tones_;
  bool shown_ = false;  // the title, flash and notification say it rings
  Steps litUntil_ = neverSteps;
};

}  // namespace lw
