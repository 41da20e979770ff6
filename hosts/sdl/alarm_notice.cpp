#include "hosts/sdl/alarm_notice.h"

#include "hosts/sdl/window_frame.h"
#include "hosts/sdl/x11_desktop.h"

namespace lw {

namespace {
// Longer than the pause between the alarm's sweeps (a second and the face's delay), shorter than
// any other stretch without tones while it rings.
constexpr double sweepPauseSeconds = 2;
}  // namespace

void RingingTones::note(const Tone& tone) { lastEnd_ = tone.start + tone.duration; }

bool RingingTones::ringing(Steps now, Steps stepsPerSecond) const {
  return lastEnd_ && now <= *lastEnd_ + Steps(sweepPauseSeconds * double(stepsPerSecond));
}

void AlarmNotice::onTone(const Platform& pf, const Tone& tone) {
  tones_.note(tone);
  update(pf);
}

void AlarmNotice::update(const Platform& pf) {
  bool ringing = tones_.ringing(pf.now(), pf.stepsPerSecond());
  if (ringing != shown_) show(ringing);
}

void AlarmNotice::handle(const SDL_Event& event) {
  if (shown_ && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    SDL_FlashWindow(window_, SDL_FLASH_UNTIL_FOCUSED);
  }
}

void AlarmNotice::show(bool ringing) {
  shown_ = ringing;
  if (window_ == nullptr) return;
  setWindowTitle(window_, ringing ? ringingTitle : windowTitle, ringing ? ringingTitleAscii : windowTitle);
  bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  if (!ringing) {
    SDL_FlashWindow(window_, SDL_FLASH_CANCEL);
  } else if (!focused) {
    SDL_FlashWindow(window_, SDL_FLASH_UNTIL_FOCUSED);
  }
}

}  // namespace lw
