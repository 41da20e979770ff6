#include "hosts/common/paced_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "hosts/common/screenshot_name.h"

namespace lw {

namespace {
constexpr const char* closedReason = "closed";
// The longest sleep of a waiting machine: the host's own wake-ups keep time too.
constexpr double maxWaitSeconds = 1;
// While the machine only waits, syncs come this far apart: it wakes for input, its own deadlines
// and frames, not for a frame period.
constexpr double quietSyncSeconds = 1;
// A machine at most this far behind real time stands on it: the pace is measured from there.
constexpr double onTimeSeconds = 0.002;
}  // namespace

PacedHost::PacedHost(Steps stepsPerSecond, StartKeys& startKeys, double launchSeconds, double frame,
                     MinuteClock::Convert convert)
    : pace_(stepsPerSecond, launchSeconds, frame), paceWarning_(stepsPerSecond), clock_(convert), startKeys_(startKeys) {}

Steps PacedHost::sync(Platform& pf) {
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
  tend(pf);
  rest(steadySeconds());
  Steps gap = quiet_ ? std::max(pace_.frameSteps(), pf.toSteps(quietSyncSeconds)) : pace_.frameSteps();
  syncDue_ = pf.now() + gap;
  return syncDue_;
}

Steps PacedHost::idleUntil(Platform& pf, Steps deadline) {
  bool input = pump(pf);
  input = startKeys_.press(pf, true) || input;
  takeTones(pf);
  pace_.forgiveLag(pf.now(), steadySeconds());
  // Waiting up to our own next sync, the machine waits for nothing of its own: the next sync can
  // wait as well. Any other end of the wait makes it busy again, and busy it syncs every frame.
  bool ownSync = deadline >= syncDue_ - 1;
  for (;;) {
    tend(pf);
    show(pf);
    double now = steadySeconds();
    rest(now);
    IdleTurn turn = pace_.idleTurn(pf.now(), deadline, now, input, pending());
    if (turn.resume) {
      // Waiting, the machine follows real time: a run that only waits after its first picture is
      // measured from there.
      figures_.onTime(now, turn.step);
      bool wasQuiet = quiet_;
      quiet_ = !input && ownSync && !pending();
      if (wasQuiet && !quiet_) pf.requestSync();
      return turn.step;
    }
    double until = std::min(turn.wakeSeconds, tendDueSeconds());
    input = wait(pf, std::max(0.0, until - now));
  }
}

LocalTime PacedHost::localTime(const Platform&) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t whole = system_clock::to_time_t(now);
  double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  return clock_.at(whole, std::clamp(fraction, 0.0, std::nextafter(1.0, 0.0)));
}

bool PacedHost::sleepFor(Platform& pf, double seconds) {
  double end = steadySeconds() + seconds;
  bool input = false;
  for (;;) {
    // A frame at a time: the window's own keys (full screen, a screenshot) wait no longer.
    sleepAhead(std::min(end - steadySeconds(), pace_.frameLength()));
    input = pump(pf) || input;
    if (ending_ || steadySeconds() >= end) return input;
  }
}

bool PacedHost::wait(Platform& pf, double seconds) {
  sleep(std::min(seconds, maxWaitSeconds));
  return pump(pf);
}

void PacedHost::close(Platform& pf) {
  ending_ = true;
  pf.requestEnd(closedReason);
}

void PacedHost::takeTones(Platform& pf) {
  Tone tone;
  while (pf.takeTone(tone)) play(tone, steadySeconds());
}

void PacedHost::show(Platform& pf) {
  collect(pf);
  double now = steadySeconds();
  if (!pending() || !pace_.frameDue(now)) return;
  // Before the machine's first mode there is nothing to show: a black frame would only hold
  // back the first picture by a frame.
  if (figures_.firstFrameSeconds < 0 && pf.width() == 0) return;
  // Also after a failed try (no surface while minimised), so that retries keep the frame rate.
  pace_.frameTried(now);
  if (!present(pf)) return;
  if (figures_.firstFrameSeconds < 0 && pf.width() > 0) {
    figures_.firstFrame(pf.now());  // sent, not begun: a first paint is a whole one
    firstFrameShown();
  }
}

void PacedHost::saveScreenshot(const Platform& pf) {
  std::string error;
  if (std::optional<std::string> name = lw::saveScreenshot(pf, localTime(pf), ".", error)) {
    std::fprintf(stderr, "lumenwatch: screenshot saved as %s\n", name->c_str());
  } else {
    std::fprintf(stderr, "lumenwatch: screenshot not saved: %s\n", error.c_str());
  }
}

}  // namespace lw
