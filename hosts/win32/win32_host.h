// The real-time backend on Windows: the machine's clock follows the wall clock, the windows'
// messages are taken at every frame of machine time and while it waits, frames are shown when
// something changed, tones are sounded.
#pragma once

#include "hosts/common/minute_clock.h"
#include "hosts/common/pace_figures.h"
#include "hosts/common/pace_warning.h"
#include "hosts/common/real_time_pace.h"
#include "hosts/common/start_keys.h"
#include "hosts/win32/alarm_cue.h"
#include "hosts/win32/wave_audio.h"
#include "hosts/win32/win32_screen.h"
#include "platform/host.h"

namespace lw {

class Win32Host : public Host {
 public:
  // The start keys are pressed as the program comes to read them; they must outlive the host. The
  // machine starts at `launchSeconds` (steadySeconds).
  Win32Host(Win32Screen& screen, WaveAudio& audio, Steps stepsPerSecond, StartKeys& startKeys, double launchSeconds);

  Steps sync(Platform& pf) override;
  Steps idleUntil(Platform& pf, Steps deadline) override;
  LocalTime localTime(const Platform& pf) override;
  void onTone(const Platform& pf, const Tone& tone) override;

  const PaceFigures& figures() const { return figures_; }

 private:
  bool pump(Platform& pf);                  // every waiting message; true when a key came
  bool sleepFor(Platform& pf, double seconds);  // taking messages as they come, unless ending
  bool wait(Platform& pf, double seconds);  // until then or a message; true when a key came
  bool take(Platform& pf, const WindowInput& input);
  void close(Platform& pf);                 // the window was closed: end at once
  void takeTones(Platform& pf);
  void show(Platform& pf);                  // present when something changed and a frame is due
  void saveScreenshot(const Platform& pf);
  void tendWindow(const Platform& pf);      // the alarm's cue, the pointer

  Win32Screen& screen_;
  WaveAudio& audio_;
  RealTimePace pace_;
  PaceWarning paceWarning_;
  Steps syncDue_ = 0;
  bool quiet_ = false;   // the machine only waited through the last sync period
  bool ending_ = false;  // the end was asked for: no more sleeping
  PaceFigures figures_;
  MinuteClock clock_;
  StartKeys& startKeys_;
  AlarmCue alarmCue_;
};

}  // namespace lw
