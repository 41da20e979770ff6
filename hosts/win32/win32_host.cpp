#include "hosts/win32/win32_host.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "hosts/common/end_signals.h"
#include "hosts/common/screenshot_name.h"

namespace lw {

namespace {
constexpr const char* closedReason = "closed";
// While the machine only waits, syncs come this far apart.
constexpr double quietSyncSeconds = 1;
// The longest sleep: Ctrl+C is seen by a thread of its own, which cannot wake the wait.
constexpr double maxWaitSeconds = 0.05;
// A machine at most this far behind real time stands on it: the pace is measured from there.
constexpr double onTimeSeconds = 0.002;

std::tm* localFields(const std::time_t* t, std::tm* out) { return localtime_s(out, t) == 0 ? out : nullptr; }
}  // namespace

Win32Host::Win32Host(Win32Screen& screen, WaveAudio& audio, Steps stepsPerSecond, StartKeys& startKeys,
                     double launchSeconds)
    : screen_(screen),
      audio_(audio),
      pace_(stepsPerSecond, launchSeconds),
      paceWarning_(stepsPerSecond),
      clock_(&localFields),
      startKeys_(startKeys),
      alarmCue_(screen.main()) {}

Steps Win32Host::sync(Platform& pf) {
  takeTones(pf);
  show(pf);
  if (std::optional<std::string> slow = paceWarning_.note(pf.now(), steadySeconds())) {
    std::fprintf(stderr, "lumenwatch: %s\n", slow->c_str());
  }
  double ahead = pace_.sleepBeforeSync(pf.now(), steadySeconds(), 0);
  double behind = steadySeconds() - pace_.secondsAt(pf.now());
  bool input = sleepFor(pf, ahead);
  if (behind < onTimeSeconds) figures_.onTime(steadySeconds(), pf.now());
  if (startKeys_.press(pf, false) || input) quiet_ = false;
  tendWindow(pf);
  audio_.rest(steadySeconds());
  Steps gap = quiet_ ? std::max(pace_.frameSteps(), pf.toSteps(quietSyncSeconds)) : pace_.frameSteps();
  syncDue_ = pf.now() + gap;
  return syncDue_;
}

Steps Win32Host::idleUntil(Platform& pf, Steps deadline) {
  bool input = pump(pf);
  input = startKeys_.press(pf, true) || input;
  takeTones(pf);
  pace_.forgiveLag(pf.now(), steadySeconds());
  // Waiting up to our own next sync, the machine waits for nothing of its own: so may the sync.
  bool ownSync = deadline >= syncDue_ - 1;
  for (;;) {
    tendWindow(pf);
    show(pf);
    double now = steadySeconds();
    audio_.rest(now);
    IdleTurn turn = pace_.idleTurn(pf.now(), deadline, now, input, screen_.pending());
    if (turn.resume) {
      figures_.onTime(now, turn.step);
      bool wasQuiet = quiet_;
      quiet_ = !input && ownSync && !screen_.pending();
      if (wasQuiet && !quiet_) pf.requestSync();
      return turn.step;
    }
    double until = std::min(turn.wakeSeconds, screen_.nextTickSeconds());
    until = std::min(until, pace_.secondsAt(alarmCue_.barChangeStep()));
    input = wait(pf, std::max(0.0, until - now));
  }
}

LocalTime Win32Host::localTime(const Platform&) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t whole = system_clock::to_time_t(now);
  double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  return clock_.at(whole, std::clamp(fraction, 0.0, std::nextafter(1.0, 0.0)));
}

bool Win32Host::sleepFor(Platform& pf, double seconds) {
  double end = steadySeconds() + seconds;
  bool input = false;
  for (;;) {
    input = wait(pf, end - steadySeconds()) || input;
    if (ending_ || steadySeconds() >= end) return input;
  }
}

bool Win32Host::wait(Platform& pf, double seconds) {
  HANDLE sound = audio_.wakeEvent();
  DWORD ms = DWORD(std::ceil(std::clamp(seconds, 0.0, maxWaitSeconds) * 1000));
  MsgWaitForMultipleObjectsEx(sound != nullptr ? 1 : 0, &sound, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  return pump(pf);
}

bool Win32Host::pump(Platform& pf) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) close(pf);
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  bool input = false;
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

void Win32Host::onTone(const Platform&, const Tone& tone) { alarmCue_.onTone(tone); }

void Win32Host::tendWindow(const Platform& pf) {
  alarmCue_.update(pf);
  Steps at = std::max(pf.now(), pace_.stepAt(steadySeconds()));
  bool unheard = audio_.silent() && screen_.main().fullScreen();
  screen_.setBarColour(alarmCue_.barRgb(at, pf.stepsPerSecond(), unheard));
  screen_.tick(steadySeconds());
}

void Win32Host::close(Platform& pf) {
  ending_ = true;
  pf.requestEnd(closedReason);
}

void Win32Host::takeTones(Platform& pf) {
  Tone tone;
  while (pf.takeTone(tone)) audio_.play(tone, steadySeconds());
}

void Win32Host::show(Platform& pf) {
  screen_.collect(pf);
  double now = steadySeconds();
  if (!screen_.pending() || !pace_.frameDue(now)) return;
  if (figures_.firstFrameSeconds < 0 && pf.width() == 0) return;
  pace_.frameTried(now);
  if (!screen_.present(pf)) return;
  if (figures_.firstFrameSeconds < 0 && pf.width() > 0) {
    figures_.firstFrame(pf.now());
    audio_.probe();
  }
}

void Win32Host::saveScreenshot(const Platform& pf) {
  std::string error;
  if (std::optional<std::string> name = lw::saveScreenshot(pf, localTime(pf), ".", error)) {
    std::fprintf(stderr, "lumenwatch: screenshot saved as %s\n", name->c_str());
  } else {
    std::fprintf(stderr, "lumenwatch: screenshot not saved: %s\n", error.c_str());
  }
}

}  // namespace lw
