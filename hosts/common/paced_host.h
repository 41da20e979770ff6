// What the real-time window hosts share of the host contract: machine time held on the wall clock
// (RealTimePace), input taken at every frame of machine time and while the machine waits, a frame
// shown when something changed, tones handed to the sound, the start keys pressed, screenshots
// saved. A host brings its means: its events, its sleep, its screen and its sound.
#pragma once

#include "hosts/common/minute_clock.h"
#include "hosts/common/pace_figures.h"
#include "hosts/common/pace_warning.h"
#include "hosts/common/real_time_pace.h"
#include "hosts/common/start_keys.h"
#include "platform/host.h"

namespace lw {

class PacedHost : public Host {
 public:
  Steps sync(Platform& pf) final;
  Steps idleUntil(Platform& pf, Steps deadline) final;
  LocalTime localTime(const Platform& pf) final;

  const PaceFigures& figures() const { return figures_; }

 protected:
  // The start keys are pressed as the program comes to read them; they must outlive the host. The
  // machine starts at `launchSeconds` (steadySeconds): the time the window took to open is caught
  // up at once. Frames last `frame` seconds; local time comes from `convert`.
  PacedHost(Steps stepsPerSecond, StartKeys& startKeys, double launchSeconds, double frame,
            MinuteClock::Convert convert);

  // The window was closed, or an end signal came: end at once.
  void close(Platform& pf);
  // Whether the end was asked for.
  bool ending() const { return ending_; }
  // F12: the screen as a new PNG in the current directory, said on standard error.
  void saveScreenshot(const Platform& pf);
  const RealTimePace& pace() const { return pace_; }

 private:
  // The host's means.
  virtual bool pump(Platform& pf) = 0;                    // every waiting event; true when a key came
  virtual void sleep(double seconds) = 0;                 // until then, or an event
  // Until then, while the machine is ahead of real time: input taken after it reaches the machine
  // at the same step, so the display's events may wait (a compositor answers every frame with a
  // released buffer and a frame shown, which would wake the host for nothing). As sleep unless told.
  virtual void sleepAhead(double seconds) { sleep(seconds); }
  virtual void play(const Tone& tone, double realSeconds) = 0;  // a tone the machine started
  virtual void rest(double realSeconds) = 0;              // the sound's upkeep
  virtual void tend(const Platform& pf) = 0;              // the window's upkeep: the alarm's cue, the pointer
  virtual double tendDueSeconds() const = 0;              // when tend next has something to do
  virtual void collect(Platform& pf) = 0;                 // the machine's changes to the screen
  virtual bool pending() const = 0;                       // something waits to be shown
  virtual bool present(const Platform& pf) = 0;           // show it; true when sent
  virtual void firstFrameShown() = 0;                     // the first picture is out

  bool sleepFor(Platform& pf, double seconds);  // taking events as they come, unless ending
  bool wait(Platform& pf, double seconds);      // until then or an event; true when a key came
  void takeTones(Platform& pf);
  void show(Platform& pf);  // present when something changed and a frame is due

  RealTimePace pace_;
  PaceWarning paceWarning_;
  Steps syncDue_ = 0;    // the step our last sync asked to be called at again
  bool quiet_ = false;   // the machine only waited through the last sync period
  bool ending_ = false;  // the end was asked for: no more sleeping
  PaceFigures figures_;
  MinuteClock clock_;
  StartKeys& startKeys_;
};

}  // namespace lw
