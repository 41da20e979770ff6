/*
 * Wires a scripted host, the machine and the program's state together, then turns the ways program
 * code can end into plain values a test can compare. Time here is the machine's own, counted in
 * steps.
 */
#include "tests/support/desk_clock.h"

#include "platform/keys.h"

namespace lw::test {

namespace {
constexpr int faceMode = 12;
constexpr double typingGap = 0.01;
}  // namespace

DeskClock::DeskClock(LocalTime start, Steps stepsPerSecond)
    : host(start), pf(host, stepsPerSecond), s{pf} {
  pf.setHandlerContext(&s);
  pf.setScreenMode(faceMode);
}

// Leave and ProgramEnded are caught and recorded; other exceptions pass through to the test.
Outcome DeskClock::run(const std::function<void()>& code) {
  Outcome out;
  try {
    code();
    out.returned = true;
  } catch (const Leave& leave) {
    out.left = leave.target;
  } catch (const ProgramEnded& end) {
    out.endReason = end.reason;
  }
  out.seconds = pf.seconds();
  return out;
}

double DeskClock::typeAt(double seconds, std::string_view text) {
  for (char ch : text) {
    host.pressAt(seconds, KeyPress{ch, 0});
    seconds += typingGap;
  }
  return seconds;
}

void DeskClock::idle(double seconds) {
  // The end is fixed in steps beforehand, so a wait cut short by a key is followed by another for
  // the remainder.
  const Steps end = pf.now() + pf.toSteps(seconds);
  while (pf.now() < end) pf.waitKeyOrSeconds(float(double(end - pf.now()) / double(pf.stepsPerSecond())));
}

std::string functionKey(int k) { return extendedKey(scanFunction(k)); }

}  // namespace lw::test
