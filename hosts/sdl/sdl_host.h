// The real-time backend: the machine's clock follows the wall clock, input is pumped at every
// frame of machine time, frames are shown when something changed, tones are sounded.
#pragma once

#include <SDL_events.h>

#include "platform/host.h"
#include "hosts/common/minute_clock.h"
#include "hosts/sdl/alarm_notice.h"
#include "hosts/sdl/event_watch.h"
#include "hosts/common/start_keys.h"
#include "hosts/common/pace_warning.h"
#include "hosts/common/real_time_pace.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_screen.h"

namespace lw {

// Figures of a run, for --stats.
struct PaceFigures {
  double firstFrameSeconds = -1;  // steady clock, when the first picture of a mode was shown
  double firstFrameEpoch = 0;     // the same moment on the wall clock
  Steps firstFrameStep = 0;       // the machine's step then
  double syncedSeconds = -1;      // steady clock, when the machine first stood on real time after it
  Steps syncedStep = 0;           // the machine's step then

  // The machine stands on real time at `step`, `seconds` on the steady clock: the pace is
  // measured from the first such moment after the first picture.
  void onTime(double seconds, Steps step) {
    if (syncedSeconds >= 0 || firstFrameSeconds < 0) return;
    syncedSeconds = seconds;
    syncedStep = step;
  }
};

// Seconds of the steady clock.
double steadySeconds();

class SdlHost : public Host {
 public:
  // The start keys are pressed as the program comes to read them; they must outlive the host.
  // The machine starts at `launchSeconds` (steadySeconds): the time the window took to open is
  // caught up at once, not added to the wait for the first picture.
  SdlHost(SdlScreen& screen, SdlAudio& audio, Steps stepsPerSecond, StartKeys& startKeys, double launchSeconds);

  Steps sync(Platform& pf) override;
  Steps idleUntil(Platform& pf, Steps deadline) override;
  LocalTime localTime(const Platform& pf) override;
  void onTone(const Platform& pf, const Tone& tone) override;

  const PaceFigures& figures() const { return figures_; }
  // The program's status: 0, or exitLostDisplay once the display went away under the window.
  int exitStatus() const { return exitStatus_; }

 private:
  bool pump(Platform& pf);                    // every waiting event; true when a key came
  // Sleep, taking events as they come, unless the end is asked for; true when a key came.
  bool sleepFor(Platform& pf, double seconds);
  bool wait(Platform& pf, double seconds);    // sleep until then or an event; true when a key came
  bool handle(Platform& pf, const SDL_Event& event);
  bool handleKeyDown(Platform& pf, const SDL_KeyboardEvent& key);
  void close(Platform& pf);                   // the window was closed: end at once
  void noteLostDisplay();                     // SDL's quit may come of a lost compositor: say so
  void takeTones(Platform& pf);
  void show(Platform& pf);                    // present when something changed and a frame is due
  void saveScreenshot(const Platform& pf);
  void tendWindow(const Platform& pf);              // the alarm's notice, the pointer, the probe

  SdlScreen& screen_;
  SdlAudio& audio_;
  RealTimePace pace_;
  PaceWarning paceWarning_;
  Steps syncDue_ = 0;   // the step our last sync asked to be called at again
  bool quiet_ = false;  // the machine only waited through the last sync period
  bool ending_ = false;  // the end was asked for: no more sleeping
  int exitStatus_ = 0;
  PaceFigures figures_;
  MinuteClock clock_{&localtime_r};
  StartKeys& startKeys_;
  AlarmNotice alarmNotice_;
  EventWatch events_;
};

}  // namespace lw
