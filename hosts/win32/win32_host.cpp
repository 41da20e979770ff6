/*
 * Joins messages, windows, sound and the alarm's cue to the loop of PacedHost by filling in its
 * virtual steps. pump dispatches the queued messages first, so that the windows turn them into
 * WindowInputs, and take then makes key presses, window actions or a close of those. sleep ends
 * early for a message or a played buffer, and tend brings the cue and the pointer up to real time.
 */
#include "hosts/win32/win32_host.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "hosts/common/end_signals.h"

namespace lw {

namespace {
// The longest sleep: Ctrl+C is seen by a thread of its own, which cannot wake the wait.
constexpr double maxSleepSeconds = 0.05;

std::tm* localFields(const std::time_t* t, std::tm* out) { return localtime_s(out, t) == 0 ? out : nullptr; }
}  // namespace

// The screen must already be open: refreshSeconds and main both read its first window.
Win32Host::Win32Host(Win32Screen& screen, WaveAudio& audio, Steps stepsPerSecond, StartKeys& startKeys,
                     double launchSeconds)
    : PacedHost(stepsPerSecond, startKeys, launchSeconds, screen.refreshSeconds(), &localFields),
      screen_(screen),
      audio_(audio),
      alarmCue_(screen.main()) {}

void Win32Host::sleep(double seconds) {
  HANDLE sound = audio_.wakeEvent();
  // Rounded up, so that a wait of 0.0004 s becomes 1 ms and not a spin at 0; 0.2 s is cut to 50
  // ms.
  DWORD ms = DWORD(std::ceil(std::clamp(seconds, 0.0, maxSleepSeconds) * 1000));
  MsgWaitForMultipleObjectsEx(sound != nullptr ? 1 : 0, &sound, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool Win32Host::pump(Platform& pf) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) close(pf);
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  bool input = false;
  // take stands before the ||, so that inputs after the first key are still handled.
  for (const WindowInput& in : screen_.takeInputs()) input = take(pf, in) || input;
  if (endSignalled() || screen_.gone()) {
    close(pf);
    input = true;
  }
  return input;
}

bool Win32Host::take(Platform& pf, const WindowInput& input) {
  switch (input.kind) {
    case WindowInput::Kind::Key:
      pf.pressKey(input.press);
      return true;
    case WindowInput::Kind::ToggleFullScreen:
      screen_.toggleFullScreen();
      return false;
    case WindowInput::Kind::Screenshot:
      saveScreenshot(pf);
      return false;
    case WindowInput::Kind::Close:
      close(pf);
      return true;
  }
  return false;
}

void Win32Host::tend(const Platform& pf) {
  alarmCue_.update(pf);
  // The machine's step may stand still while the host waits; the tones follow real time.
  Steps at = std::max(pf.now(), pace().stepAt(steadySeconds()));
  bool unheard = audio_.silent() && screen_.main().fullScreen();
  screen_.setBarColour(alarmCue_.barRgb(at, pf.stepsPerSecond(), unheard));
  screen_.tick(steadySeconds());
}

double Win32Host::tendDueSeconds() const {
  return std::min(screen_.nextTickSeconds(), pace().secondsAt(alarmCue_.barChangeStep()));
}

}  // namespace lw
