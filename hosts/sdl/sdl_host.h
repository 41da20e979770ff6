// The real-time backend on SDL: the shared pace of the window hosts (PacedHost), with SDL's events,
// the display connection's sleep, the window's presenters and SDL's audio.
#pragma once

#include <SDL_events.h>

#include "hosts/common/paced_host.h"
#include "hosts/sdl/alarm_notice.h"
#include "hosts/sdl/event_watch.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_screen.h"

namespace lw {

class SdlHost : public PacedHost {
 public:
  // The start keys are pressed as the program comes to read them; they must outlive the host.
  // The machine starts at `launchSeconds` (steadySeconds): the time the window took to open is
  // caught up at once, not added to the wait for the first picture.
  SdlHost(SdlScreen& screen, SdlAudio& audio, Steps stepsPerSecond, StartKeys& startKeys, double launchSeconds);

  void onTone(const Platform& pf, const Tone& tone) override;

  // The program's status: 0, or exitLostDisplay once the display went away under the window.
  int exitStatus() const { return exitStatus_; }

 private:
  bool pump(Platform& pf) override;
  void sleep(double seconds) override { events_.sleep(seconds); }
  void sleepAhead(double seconds) override { events_.sleepAhead(seconds); }
  void play(const Tone& tone, double realSeconds) override { audio_.play(tone, realSeconds); }
  void rest(double realSeconds) override { audio_.rest(realSeconds); }
  void tend(const Platform& pf) override;  // the alarm's notice, the pointer, the probe
  double tendDueSeconds() const override;
  void collect(Platform& pf) override { screen_.collect(pf); }
  bool pending() const override { return screen_.pending(); }
  bool present(const Platform& pf) override { return screen_.present(pf); }
  void firstFrameShown() override;

  bool handle(Platform& pf, const SDL_Event& event);
  bool handleKeyDown(Platform& pf, const SDL_KeyboardEvent& key);
  void noteLostDisplay();  // SDL's quit may come of a lost compositor: say so

  SdlScreen& screen_;
  SdlAudio& audio_;
  int exitStatus_ = 0;
  AlarmNotice alarmNotice_;
  EventWatch events_;
};

}  // namespace lw
