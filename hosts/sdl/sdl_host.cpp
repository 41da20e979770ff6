/*
 * Turns SDL's events into the machine's key presses and keeps the alarm's notice in step with its
 * tones. pump() takes waiting events and passes each to handle(), whose result tells whether the
 * machine was given a key or closed. tend() does the work that hangs on time, and tendDueSeconds()
 * tells when it is next due. Screen and audio are held by reference and must outlive the host.
 */
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>

#include "hosts/common/end_signals.h"
#include "hosts/sdl/key_map.h"
#include "hosts/sdl/x11_errors.h"

namespace lw {

SdlHost::SdlHost(SdlScreen& screen, SdlAudio& audio, Steps stepsPerSecond, StartKeys& startKeys,
                 double launchSeconds)
    : PacedHost(stepsPerSecond, startKeys, launchSeconds, screen.refreshSeconds(), &localtime_r),
      screen_(screen),
      audio_(audio),
      alarmNotice_(screen.frame().foreign() ? nullptr : &screen.frame()),
      events_(screen.frame()) {}

bool SdlHost::pump(Platform& pf) {
  bool input = false;
  double now = steadySeconds();
  if (events_.waiting(now)) {
    screen_.frame().pumpEvents();
    // handle() stands left of the ||, so later events are still handled once one has counted as
    // input.
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = handle(pf, event) || input;
    // The time is from before the handling: events taken at 5.0 make the next look due by 5.1,
    // however long they took.
    events_.taken(now);
  }
  if (endSignalled() || screen_.frame().gone()) {
    close(pf);
    input = true;
  }
  return input;
}

bool SdlHost::handle(Platform& pf, const SDL_Event& event) {
  screen_.frame().handle(event);
  alarmNotice_.handle(event);
  switch (event.type) {
    case SDL_QUIT:
      noteLostDisplay();
      close(pf);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        close(pf);
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        screen_.invalidate();
      }
      return false;
    case SDL_KEYDOWN:
      return handleKeyDown(pf, event.key);
    // machineKeyOf() gives nothing for keys that come as text, so a typed letter is pressed once,
    // here.
    case SDL_TEXTINPUT: {
      std::vector<KeyPress> keys = textKeys(event.text.text);
      for (KeyPress key : keys) pf.pressKey(key);
      return !keys.empty();
    }
    default:
      return false;
  }
}

bool SdlHost::handleKeyDown(Platform& pf, const SDL_KeyboardEvent& key) {
  switch (windowKeyOf(key.keysym.sym, key.keysym.mod)) {
    case WindowKey::ToggleFullScreen:
      // A key held down would otherwise flip the window back and forth.
      if (!key.repeat) screen_.toggleFullScreen();
      return false;
    case WindowKey::Screenshot:
      if (!key.repeat) saveScreenshot(pf);
      return false;
    case WindowKey::None:
      break;
  }
  std::optional<KeyPress> press = machineKeyOf(key.keysym.sym, key.keysym.mod);
  // {0, 0} reaches the machine once per press of a modifier; its repeats are dropped, while other
  // keys' repeats go through.
  bool modifierAlone = press && press->ch == 0 && press->scan == 0;
  if (!press || (modifierAlone && key.repeat)) return false;
  pf.pressKey(*press);
  return true;
}

void SdlHost::onTone(const Platform& pf, const Tone& tone) { alarmNotice_.onTone(tone, localTime(pf)); }

void SdlHost::tend(const Platform& pf) {
  alarmNotice_.update(pf);
  // The machine's step may stand still while the host waits; the tones follow real time.
  Steps at = std::max(pf.now(), pace().stepAt(steadySeconds()));
  bool unheard = audio_.silent() && screen_.frame().fullScreen();
  screen_.setBarColour(alarmNotice_.barRgb(at, pf.stepsPerSecond(), unheard));
  screen_.frame().tick();
  screen_.reapProbe();
}

double SdlHost::tendDueSeconds() const {
  return std::min(screen_.frame().nextTickSeconds(), pace().secondsAt(alarmNotice_.barChangeStep()));
}

void SdlHost::noteLostDisplay() {
  std::optional<std::string> lost = screen_.frame().lostDisplay();
  // The loss is reported once: a status already set stays.
  if (!lost || exitStatus_ != 0) return;
  std::fprintf(stderr, "lumenwatch: the connection to the Wayland display %s was lost\n", lost->c_str());
  exitStatus_ = exitLostDisplay;
}

void SdlHost::firstFrameShown() {
  // Looking for a sound device can take a while (a sound server, a device's thread to end):
  // not before the first picture.
  audio_.probe();
  alarmNotice_.tellSilence(audio_.silenceMessage());
}

}  // namespace lw
