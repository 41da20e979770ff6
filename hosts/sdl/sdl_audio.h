// The machine's tones through an SDL audio device. The device is opened at the first tone and closed
// after a while of silence, so that no audio thread runs while the clock is quiet. Without a device
// the tones pass in silence; the machine keeps their time itself. What the audio libraries print
// while a device is looked for is kept off the terminal: our own line says it.
#pragma once

#include <SDL_audio.h>

#include <optional>
#include <string>

#include "platform/platform.h"
#include "hosts/common/square_synth.h"

namespace lw {

class SdlAudio {
 public:
  explicit SdlAudio(Steps stepsPerSecond) : stepsPerSecond_(stepsPerSecond) {}
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // Once, early: open the device and close it again; without one, say that the alarm will be
  // silent.
  void probe();
  // Sound a tone that the machine started; realSeconds is the steady clock's now.
  void play(const Tone& tone, double realSeconds);
  // Close the device once it has been silent long enough.
  void rest(double realSeconds);
  // No device was found: the tones pass unheard.
  bool silent() const { return !silenceMessage_.empty(); }
  // Why, as said on standard error; empty while there is sound.
  const std::string& silenceMessage() const { return silenceMessage_; }

 private:
  bool openDevice();  // says once why there is no sound
  void closeDevice();
  static void fill(void* self, Uint8* stream, int bytes);

  Steps stepsPerSecond_;
  SDL_AudioDeviceID device_ = 0;
  std::optional<SquareSynth> synth_;
  bool started_ = false;
  std::string silenceMessage_;
  double lastBusySeconds_ = 0;
};

}  // namespace lw
