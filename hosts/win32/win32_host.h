// The real-time backend on Windows: the shared pace of the window hosts (PacedHost), with the
// windows' messages, a sleep that also wakes for the sound device, the DIB sections and waveOut.
#pragma once

#include "hosts/common/paced_host.h"
#include "hosts/win32/alarm_cue.h"
#include "hosts/win32/wave_audio.h"
#include "hosts/win32/win32_screen.h"

namespace lw {

class Win32Host : public PacedHost {
 public:
  // The start keys are pressed as the program comes to read them; they must outlive the host. The
  // machine starts at `launchSeconds` (steadySeconds).
  Win32Host(Win32Screen& screen, WaveAudio& audio, Steps stepsPerSecond, StartKeys& startKeys, double launchSeconds);

  void onTone(const Platform&, const Tone& tone) override { alarmCue_.onTone(tone); }

 private:
  bool pump(Platform& pf) override;
  void sleep(double seconds) override;
  void play(const Tone& tone, double realSeconds) override { audio_.play(tone, realSeconds); }
  void rest(double realSeconds) override { audio_.rest(realSeconds); }
  void tend(const Platform& pf) override;  // the alarm's cue, the pointer
  double tendDueSeconds() const override;
  void collect(Platform& pf) override { screen_.collect(pf); }
  bool pending() const override { return screen_.pending(); }
  bool present(const Platform& pf) override { return screen_.present(pf); }
  void firstFrameShown() override { audio_.probe(); }

  bool take(Platform& pf, const WindowInput& input);

  Win32Screen& screen_;
  WaveAudio& audio_;
  AlarmCue alarmCue_;
};

}  // namespace lw
