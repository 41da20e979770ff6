#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>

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

double nowSeconds() { return emscripten_get_now() / msPerSecond; }
}  // namespace

WebHost::WebHost(WebScreen& screen, WebInput& input, Steps stepsPerSecond)
    : screen_(screen),
      input_(input),
      pace_(stepsPerSecond, nowSeconds()),
      yieldSeconds_(nowSeconds()) {}

Steps WebHost::sync(Platform& pf) {
  takeTones(pf);
  screen_.collect(pf);
  restWhileHidden();
  pace_.forgiveLag(pf.now(), nowSeconds());
  // A picture waits: show it at the next animation frame, or when a machine slower than real time
  // has not let the browser draw for a while.
  double frame = pace_.frameLength();
  bool due = pace_.aheadSeconds(pf.now(), nowSeconds()) > 0 || nowSeconds() - yieldSeconds_ > maxFramesWithout * frame;
  if (screen_.pending() && due && pace_.frameDue(nowSeconds())) nextFrame(pf);
  // At most a frame ahead of real time; the rest is slept off.
  double ahead = pace_.sleepBeforeSync(pf.now(), nowSeconds(), frame);
  if (ahead > 0) sleep(ahead);
  lw_machine_at(double(pf.now()), double(pf.stepsPerSecond()));
  takeInput(pf);
  return pf.now() + pace_.frameSteps();
}

Steps WebHost::idleUntil(Platform& pf, Steps deadline) {
  bool input = takeInput(pf);
  takeTones(pf);
  restWhileHidden();
  pace_.forgiveLag(pf.now(), nowSeconds());
  for (;;) {
    screen_.collect(pf);
    double now = nowSeconds();
    IdleTurn turn = pace_.idleTurn(pf.now(), deadline, now, input, screen_.pending(), timerResolutionSeconds);
    if (turn.resume) return turn.step;
    if (screen_.pending() && pace_.frameDue(now)) {
      nextFrame(pf);
    } else {
      sleep(std::min(turn.wakeSeconds - now, maxSleepSeconds));
    }
    if (input_.hidden()) return std::clamp(pace_.stepAt(nowSeconds()), pf.now(), deadline);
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

void WebHost::onFileWrite(const Platform&, std::string_view, std::size_t) { lw_persist(); }

void WebHost::awaitAnyKey() {
  input_.clear();
  while (!input_.waiting()) sleep(maxSleepSeconds);
  input_.clear();
}

void WebHost::restWhileHidden() {
  if (!input_.hidden()) return;
  while (input_.hidden()) lw_wait_frame();
  screen_.invalidate();
}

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
  return input_.deliver(pf);
}

void WebHost::takeTones(Platform& pf) {
  Tone tone;
  while (pf.takeTone(tone)) {
    lw_tone(double(tone.start), double(tone.duration), double(pf.stepsPerSecond()), double(tone.hz),
            double(tone.ticks));
  }
}

void WebHost::saveScreenshot(const Platform& pf) {
  std::string png = pngOf(pf);
  std::string name = screenshotName(localTime(pf), [](const std::string&) { return false; });
  lw_download(reinterpret_cast<const std::uint8_t*>(png.data()), int(png.size()), name.c_str());
}

}  // namespace lw
