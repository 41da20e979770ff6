// The machine's tones through a waveOut device. The device is opened at the first tone and closed
// after a while of silence; its buffers are refilled from the host's loop, which the device's
// event wakes. Without a device the tones pass in silence, said once.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/square_synth.h"
#include "platform/platform.h"

namespace lw {

class WaveAudio {
 public:
  explicit WaveAudio(Steps stepsPerSecond);
  WaveAudio(const WaveAudio&) = delete;
  WaveAudio& operator=(const WaveAudio&) = delete;
  ~WaveAudio();

  // Once, early: open the device and close it again; without one, say that the alarm will be silent.
  void probe();
  // Sound a tone that the machine started; realSeconds is the steady clock's now.
  void play(const Tone& tone, double realSeconds);
  // Refill the buffers the device has played; close it once it has been silent long enough.
  void rest(double realSeconds);
  // No device was found: the tones pass unheard.
  bool silent() const { return !silenceMessage_.empty(); }
  // Why, as said on standard error; empty while there is sound.
  const std::string& silenceMessage() const { return silenceMessage_; }
  // Set when the device has played a buffer, for the host's wait; none while closed.
  HANDLE wakeEvent() const { return device_ != nullptr ? event_ : nullptr; }

 private:
  static constexpr int bufferCount = 3;
  bool openDevice();  // says once why there is no sound
  void closeDevice();
  void refill();      // every played buffer rendered anew and queued
  void silence(const std::string& why);

  Steps stepsPerSecond_;
  HANDLE event_;
  HWAVEOUT device_ = nullptr;
  std::optional<SquareSynth> synth_;
  std::array<WAVEHDR, bufferCount> headers_{};
  std::array<std::vector<std::int16_t>, bufferCount> samples_;
  std::string silenceMessage_;
  double lastBusySeconds_ = 0;
};

}  // namespace lw
