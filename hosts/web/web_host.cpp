#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "hosts/common/screenshot.h"
#include "hosts/common/screenshot_name.h"
#include "hosts/web/page.h"

namespace lw {

namespace {
constexpr double msPerSecond = 1000;
// Without a frame for this many frames (a machine slower than real time), one is taken anyway, so
// that the picture and the keys keep coming.
constexpr double maxFramesWithout = 2;
constexpr double maxSleepSeconds = 1;
// Timers are no finer than a millisecond: the machine goes on a little early instead.
constexpr double timerResolutionSeconds = 0.001;
// A hidden page wakes once a second, after a while (a minute in Chromium, five in older browsers)
// once a minute: that much is caught up at a wake. A longer sleep (the computer suspended) is
// skipped, as racing through it shows nothing.
constexpr double maxHiddenLagSeconds = 300;
// A tone that ended longer ago than this is not sounded: the page slept through it. The last
// moments of a catch-up still sound, so that a ringing alarm is heard at once.
constexpr double staleToneSeconds = 2;
// The screen's words are read again this often: quicker than a person reads, and cheap.
constexpr double readingSeconds = 0.25;

double nowSeconds() { return emscripten_get_now() / msPerSecond; }
}  // namespace

WebHost::WebHost(WebScreen& screen, WebInput& input, StartKeys& startKeys, Steps stepsPerSecond)
    : screen_(screen),
      input_(input),
      startKeys_(startKeys),
      pace_(stepsPerSecond, nowSeconds()),
      yieldSeconds_(nowSeconds()) {}

Steps WebHost::sync(Platform& pf) {
  takeTones(pf);
  screen_.collect(pf);
  bool hiddenPage = hidden();
  double frame = pace_.frameLength();
  if (!hiddenPage) {
    // A picture waits: show it at the next animation frame, or when a machine slower than real
    // time has not let the browser draw for a while.
    bool due = pace_.aheadSeconds(pf.now(), nowSeconds()) > 0 || nowSeconds() - yieldSeconds_ > maxFramesWithout * frame;
    if (screen_.pending() && due && pace_.frameDue(nowSeconds())) nextFrame(pf);
  }
  // At most a frame ahead of real time; the rest is slept off.
  double ahead = pace_.sleepBeforeSync(pf.now(), nowSeconds(), frame, maxLag(hiddenPage));
  if (ahead > 0) sleep(ahead);
  lw_machine_at(double(pf.now()), double(pf.stepsPerSecond()));
  takeInput(pf);
  startKeys_.press(pf, false);
  return pf.now() + pace_.frameSteps();
}

Steps WebHost::idleUntil(Platform& pf, Steps deadline) {
  bool input = takeInput(pf);
  input = startKeys_.press(pf, true) || input;
  takeTones(pf);
  bool hiddenPage = hidden();
  pace_.forgiveLag(pf.now(), nowSeconds(), maxLag(hiddenPage));
  for (;;) {
    screen_.collect(pf);
    double now = nowSeconds();
    bool pending = !hiddenPage && screen_.pending();
    IdleTurn turn = pace_.idleTurn(pf.now(), deadline, now, input, pending, timerResolutionSeconds);
    if (turn.resume) return turn.step;
    if (pending && pace_.frameDue(now)) {
      nextFrame(pf);
    } else {
      sleep(std::min(turn.wakeSeconds - now, maxSleepSeconds));
    }
    // Hidden or shown: the machine goes on where real time stands, and the next call sees it.
    if (input_.hidden() != hiddenPage) return std::clamp(pace_.stepAt(nowSeconds()), pf.now(), deadline);
    input = takeInput(pf);
  }
}

LocalTime WebHost::localTime(const Platform&) {
  std::array<int, 7> f{};
  lw_local_time(f.data());
  LocalTime t;
  t.year = f[0], t.month = f[1], t.day = f[2], t.hour = f[3], t.minute = f[4], t.second = f[5];
  t.fraction = std::clamp(f[6] / msPerSecond, 0.0, 0.999);
  return t;
}

void WebHost::onFileWrite(const Platform&, std::string_view name, std::size_t) { lw_persist(std::string(name).c_str()); }

void WebHost::onMode(const Platform& pf, int) { printed_.onMode(pf); }

void WebHost::onPrint(const Platform& pf, int row, int column, int colour, std::string_view text, bool newline) {
  printed_.onPrint(pf, row, column, colour, text, newline);
}

void WebHost::awaitAnyKey(Platform& pf) {
  input_.clear();
  screen_.collect(pf);  // what the machine drew after its last sync
  while (!input_.waiting()) {
    // The machine's last changes, and all of it on a canvas resized meanwhile.
    if (screen_.pending()) screen_.present(pf);
    sleep(maxSleepSeconds);
  }
  input_.clear();
}

bool WebHost::hidden() {
  bool now = input_.hidden();
  if (wasHidden_ && !now) screen_.invalidate();
  wasHidden_ = now;
  return now;
}

double WebHost::maxLag(bool hiddenPage) const { return hiddenPage ? maxHiddenLagSeconds : maxLagSeconds; }

void WebHost::nextFrame(const Platform& pf) {
  lw_wait_frame();
  yieldSeconds_ = nowSeconds();
  pace_.frameTried(yieldSeconds_);
  screen_.present(pf);
}

void WebHost::sleep(double seconds) {
  lw_wait(seconds * msPerSecond);
  yieldSeconds_ = nowSeconds();
}

bool WebHost::takeInput(Platform& pf) {
  if (lw_take_shot_request()) saveScreenshot(pf);
  reportKeyScreen(pf);
  reportReading(pf);
  return input_.deliver(pf);
}

void WebHost::reportKeyScreen(const Platform& pf) {
  KeyScreenState now = keyScreenOf(pf);
  if (now == keyScreen_) return;
  keyScreen_ = now;
  lw_key_screen(int(now.screen), now.enabledKeys);
}

void WebHost::reportReading(const Platform& pf) {
  double now = nowSeconds();
  if (now - readSeconds_ < readingSeconds) return;
  readSeconds_ = now;
  ScreenReading reading = readScreen(printed_.shownRows(pf), keyScreen_.screen, reading_.alarm);
  if (reading == reading_) return;
  reading_ = std::move(reading);
  lw_screen_reading(reading_.text.c_str(), reading_.news.c_str(), reading_.alarm.c_str());
}

void WebHost::takeTones(Platform& pf) {
  Tone tone;
  double staleBefore = nowSeconds() - staleToneSeconds;
  while (pf.takeTone(tone)) {
    if (pace_.secondsAt(tone.start + tone.duration) < staleBefore) continue;
    lw_tone(double(tone.start), double(tone.duration), double(pf.stepsPerSecond()), double(tone.hz),
            double(tone.ticks), nowSeconds() - pace_.secondsAt(tone.start));
  }
}

void WebHost::saveScreenshot(const Platform& pf) {
  std::string png = pngOf(pf);
  std::string name = screenshotName(localTime(pf), [](const std::string&) { return false; });
  lw_download(reinterpret_cast<const std::uint8_t*>(png.data()), int(png.size()), name.c_str());
}

}  // namespace lw
