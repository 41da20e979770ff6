/*
 * Opens the sound device at the first tone and closes it after more than five seconds without
 * sound. play() adds tones to the synthesizer under the device lock, because fill() renders from
 * it on SDL's audio thread; rest() has to be called regularly for the closing to happen.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdio>

namespace lw {

namespace {
constexpr int wantedSampleRate = 48'000;
constexpr Uint16 bufferSamples = 1024;
constexpr double restAfterSeconds = 5;
}  // namespace

SdlAudio::~SdlAudio() {
  closeDevice();
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->synth_->render(reinterpret_cast<std::int16_t*>(stream), bytes / int(sizeof(std::int16_t)));
}

bool SdlAudio::openDevice() {
  if (device_ != 0) return true;
  // After one failure no further attempt is made, so the message appears once.
  if (unavailable_) return false;
  const char* why = nullptr;
  if (!started_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) why = SDL_GetError();
  started_ = why == nullptr;
  SDL_AudioSpec want{}, have{};
  if (why == nullptr) {
    want.freq = wantedSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = bufferSamples;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) why = SDL_GetError();
  }
  if (why != nullptr) {
    std::fprintf(stderr, "lumenwatch: no sound: no audio device could be opened (%s)\n", why);
    unavailable_ = true;
    return false;
  }
  // The device may run at another rate than asked, so have.freq counts. It starts paused, which
  // leaves time to create the synth before fill() needs it.
  synth_.emplace(have.freq, stepsPerSecond_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::closeDevice() {
  if (device_ == 0) return;
  // Closing ends the callbacks, so only then can the synth go.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  synth_.reset();
}

void SdlAudio::play(const Tone& tone, double realSeconds) {
  if (!openDevice()) return;
  SDL_LockAudioDevice(device_);
  synth_->add(tone);
  SDL_UnlockAudioDevice(device_);
  lastBusySeconds_ = realSeconds;
}

void SdlAudio::rest(double realSeconds) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  bool idle = synth_->idle();
  SDL_UnlockAudioDevice(device_);
  if (!idle) lastBusySeconds_ = realSeconds;
  if (realSeconds - lastBusySeconds_ > restAfterSeconds) closeDevice();
}

}  // namespace lw
