#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "hosts/common/end_signals.h"
#include "hosts/sdl/key_map.h"
#include "hosts/sdl/lost_display.h"
#include "hosts/sdl/x11_errors.h"
#include "hosts/common/screenshot_name.h"

namespace lw {

namespace {
constexpr const char* closedReason = "closed";
// The longest sleep of a waiting machine: SDL's pump keeps time too.
constexpr double maxWaitSeconds = 1;
// While the machine only waits, syncs come this far apart: it wakes for input, its own deadlines
// and frames, not for a frame period.
constexpr double quietSyncSeconds = 1;
// A machine at most this far behind real time stands on it: the pace is measured from there.
constexpr double onTimeSeconds = 0.002;

double epochSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SdlHost::SdlHost(SdlScreen& screen, SdlAudio& audio, Steps stepsPerSecond, StartKeys& startKeys,
                 double launchSeconds)
    : screen_(screen),
      audio_(audio),
      pace_(stepsPerSecond, launchSeconds, screen.refreshSeconds()),
      paceWarning_(stepsPerSecond),
      startKeys_(startKeys),
      alarmNotice_(screen.frame().ownWindow()),
      events_(screen.frame().window()) {}

Steps SdlHost::sync(Platform& pf) {
  takeTones(pf);
  show(pf);
  if (std::optional<std::string> slow = paceWarning_.note(pf.now(), steadySeconds())) {
    std::fprintf(stderr, "lumenwatch: %s\n", slow->c_str());
  }
  // Running ahead of real time: sleep it off, taking input as it comes.
  double ahead = pace_.sleepBeforeSync(pf.now(), steadySeconds(), 0);
  double behind = steadySeconds() - pace_.secondsAt(pf.now());
  bool input = sleepFor(pf, ahead);
  // Not from a moment the machine lagged behind, as it may while it starts.
  if (behind < onTimeSeconds) figures_.onTime(steadySeconds(), pf.now());
  if (startKeys_.press(pf, false) || input) quiet_ = false;
  tendWindow(pf);
  audio_.rest(steadySeconds());
  Steps gap = quiet_ ? std::max(pace_.frameSteps(), pf.toSteps(quietSyncSeconds)) : pace_.frameSteps();
  syncDue_ = pf.now() + gap;
  return syncDue_;
}

Steps SdlHost::idleUntil(Platform& pf, Steps deadline) {
  bool input = pump(pf);
  input = startKeys_.press(pf, true) || input;
  takeTones(pf);
  pace_.forgiveLag(pf.now(), steadySeconds());
  // Waiting up to our own next sync, the machine waits for nothing of its own: the next sync can
  // wait as well. Any other end of the wait makes it busy again, and busy it syncs every frame.
  bool ownSync = deadline >= syncDue_ - 1;
  auto resume = [&](Steps step, bool quiet) {
    bool wasQuiet = quiet_;
    quiet_ = quiet;
    if (wasQuiet && !quiet) pf.requestSync();
    return step;
  };
  for (;;) {
    tendWindow(pf);
    show(pf);
    double now = steadySeconds();
    audio_.rest(now);
    IdleTurn turn = pace_.idleTurn(pf.now(), deadline, now, input, screen_.pending());
    if (turn.resume) {
      // Waiting, the machine follows real time: a run that only waits after its first picture is
      // measured from there.
      figures_.onTime(now, turn.step);
      return resume(turn.step, !input && ownSync && !screen_.pending());
    }
    double until = std::min(turn.wakeSeconds, screen_.frame().nextTickSeconds());
    until = std::min(until, pace_.secondsAt(alarmNotice_.barChangeStep()));
    input = wait(pf, std::max(0.0, until - now));
  }
}

LocalTime SdlHost::localTime(const Platform&) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t whole = system_clock::to_time_t(now);
  double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  return clock_.at(whole, std::clamp(fraction, 0.0, std::nextafter(1.0, 0.0)));
}

bool SdlHost::sleepFor(Platform& pf, double seconds) {
  double end = steadySeconds() + seconds;
  bool input = false;
  for (;;) {
    events_.sleep(end - steadySeconds());
    input = pump(pf) || input;
    if (ending_ || steadySeconds() >= end) return input;
  }
}

bool SdlHost::pump(Platform& pf) {
  bool input = false;
  double now = steadySeconds();
  if (events_.waiting(now)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = handle(pf, event) || input;
    events_.taken(now);
  }
  if (endSignalled() || screen_.frame().gone()) {
    close(pf);
    input = true;
  }
  return input;
}

bool SdlHost::wait(Platform& pf, double seconds) {
  events_.sleep(std::min(seconds, maxWaitSeconds));
  return pump(pf);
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
      if (!key.repeat) screen_.toggleFullScreen();
      return false;
    case WindowKey::Screenshot:
      if (!key.repeat) saveScreenshot(pf);
      return false;
    case WindowKey::None:
      break;
  }
  std::optional<KeyPress> press = machineKeyOf(key.keysym.sym, key.keysym.mod);
  bool modifierAlone = press && press->ch == 0 && press->scan == 0;
  if (!press || (modifierAlone && key.repeat)) return false;
  pf.pressKey(*press);
  return true;
}

void SdlHost::onTone(const Platform& pf, const Tone& tone) { alarmNotice_.onTone(tone, localTime(pf)); }

void SdlHost::tendWindow(const Platform& pf) {
  alarmNotice_.update(pf);
  // The machine's step may stand still while the host waits; the tones follow real time.
  Steps at = std::max(pf.now(), pace_.stepAt(steadySeconds()));
  bool unheard = audio_.silent() && screen_.frame().fullScreen();
  screen_.setBarColour(alarmNotice_.barRgb(at, pf.stepsPerSecond(), unheard));
  screen_.frame().tick();
  screen_.reapProbe();
}

void SdlHost::noteLostDisplay() {
  std::optional<std::string> lost = lostWaylandDisplay(screen_.frame().window());
  if (!lost || exitStatus_ != 0) return;
  std::fprintf(stderr, "lumenwatch: the connection to the Wayland display %s was lost\n", lost->c_str());
  exitStatus_ = exitLostDisplay;
}

void SdlHost::close(Platform& pf) {
  ending_ = true;
  pf.requestEnd(closedReason);
}

void SdlHost::takeTones(Platform& pf) {
  Tone tone;
  while (pf.takeTone(tone)) audio_.play(tone, steadySeconds());
}

void SdlHost::show(Platform& pf) {
  screen_.collect(pf);
  double now = steadySeconds();
  if (!screen_.pending() || !pace_.frameDue(now)) return;
  // Before the machine's first mode there is nothing to show: a black frame would only hold
  // back the first picture by a frame.
  if (figures_.firstFrameSeconds < 0 && pf.width() == 0) return;
  // Also after a failed try (no surface while minimised), so that retries keep the frame rate.
  pace_.frameTried(now);
  if (!screen_.present(pf)) return;
  if (figures_.firstFrameSeconds < 0 && pf.width() > 0) {
    figures_.firstFrameSeconds = steadySeconds();  // sent, not begun: a first paint is a whole one
    figures_.firstFrameEpoch = epochSeconds();
    figures_.firstFrameStep = pf.now();
    // Looking for a sound device can take a while (a sound server, a device's thread to end):
    // not before the first picture.
    audio_.probe();
    alarmNotice_.tellSilence(audio_.silenceMessage());
  }
}

void SdlHost::saveScreenshot(const Platform& pf) {
  std::string error;
  if (std::optional<std::string> name = lw::saveScreenshot(pf, localTime(pf), ".", error)) {
    std::fprintf(stderr, "lumenwatch: screenshot saved as %s\n", name->c_str());
  } else {
    std::fprintf(stderr, "lumenwatch: screenshot not saved: %s\n", error.c_str());
  }
}

}  // namespace lw
