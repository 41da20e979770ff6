/*
 * Plays tones by letting SDL's audio thread pull samples from a synth that the host feeds. play()
 * opens the device when needed and adds the tone; rest(), called regularly, closes it after a
 * quiet spell, and the next tone opens it again. The synth is made and dropped with the device,
 * and since the audio thread uses it too, play() and rest() touch it only under the device lock.
 */
#include "hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace lw {

namespace {
constexpr int wantedSampleRate = 48'000;
constexpr Uint16 bufferSamples = 1024;
constexpr double restAfterSeconds = 5;
constexpr const char* silentDriver = "dummy";

// Standard error goes nowhere while this lives: the sound libraries (ALSA's above all) print
// lines of their own when they find no device.
class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};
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
  // One failure is final: the message it leaves makes later calls return here, so it is printed
  // once.
  if (silent()) return false;
  std::string why;
  SDL_AudioSpec have{};
  {
    QuietErrors quiet;
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // SDL_AUDIODRIVER=dummy opens a device that sounds nothing.
    const char* driver = started_ ? SDL_GetCurrentAudioDriver() : nullptr;
    if (driver != nullptr && std::strcmp(driver, silentDriver) == 0) {
      why = "the dummy driver sounds nothing";
    } else if (started_) {
      SDL_AudioSpec want{};
      want.freq = wantedSampleRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = bufferSamples;
      want.callback = &SdlAudio::fill;
      want.userdata = this;
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device_ == 0 && why.empty()) why = SDL_GetError();
  }
  if (!why.empty()) {
    silenceMessage_ = "no sound device (" + why + "): the alarm will be silent";
    // Printed only after the block above has ended and given standard error back.
    std::fprintf(stderr, "lumenwatch: %s\n", silenceMessage_.c_str());
    return false;
  }
  // SDL opens devices paused, so the synth exists before the first fill(). It takes the rate
  // obtained, which may differ from the one wanted.
  synth_.emplace(have.freq, stepsPerSecond_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::probe() {
  if (openDevice()) closeDevice();
}

void SdlAudio::closeDevice() {
  if (device_ == 0) return;
  // Closing ends the callbacks, so the synth can go only after it.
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
  // Last busy at 10 s, the device is kept at 15 s and closed at the first call after that.
  if (realSeconds - lastBusySeconds_ > restAfterSeconds) closeDevice();
}

}  // namespace lw
