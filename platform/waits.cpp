// Waiting: timed waits, tones, and the clock that they follow.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/service_block.h"

namespace lw {

namespace {
constexpr float maxToneTicks = 65535;
}  // namespace

void Platform::idleTo(Steps target) {
  // The host may come back early, but its answer is held between now_ and target, so time neither
  // runs backwards nor skips past the target.
  if (target > now_) now_ = std::clamp(host_.idleUntil(*this, target), now_, target);
  if (endReason_ != nullptr) throw ProgramEnded{endReason_};
}

void Platform::waitUntil(Steps deadline, bool keyEnds) {
  while (now_ < deadline && !(keyEnds && (keySignal_ || eventSignal_))) {
    // Stopping at due_ when it comes before the deadline lets reachDue() run on time in a long
    // wait.
    idleTo(std::min(deadline, due_));
    if (now_ >= due_) reachDue();
  }
}

void Platform::waitKeyOrSeconds(float seconds) {
  begin();
  ServiceBlock block(*this);
  keySignal_ = false;
  eventSignal_ = false;
  // A tiny positive wait still lasts at least one step; zero, a negative number or NaN sets no
  // deadline and leaves the ending to a key or an event.
  Steps deadline = seconds > 0 ? now_ + std::max<Steps>(1, toSteps(seconds)) : neverSteps;
  waitUntil(deadline, true);
}

void Platform::tone(float hz, float ticks) {
  begin();
  ServiceBlock block(*this);
  // Tones follow one another: this waits out the previous one, and the call returns without
  // waiting for its own tone's end.
  waitUntil(toneEnd_, false);
  if (!(std::isfinite(hz) && hz > 0 && ticks > 0)) return;
  ticks = std::min(ticks, maxToneTicks);
  Tone t{now_, hz, toSteps(ticks / ticksPerSecond), ticks};
  if (t.duration <= 0) return;
  toneEnd_ = now_ + t.duration;
  if (toneCount_ == toneQueueSize) {  // nobody drains: keep the newest
    toneHead_ = (toneHead_ + 1) % toneQueueSize;
    --toneCount_;
  }
  // The queue is a ring: the free slot lies toneCount_ places after the oldest tone, wrapping at
  // the end.
  tones_[(toneHead_ + toneCount_) % toneQueueSize] = t;
  ++toneCount_;
  host_.onTone(*this, t);
}

std::string Platform::timeOfDay() {
  begin();
  LocalTime t = host_.localTime(*this);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return text;
}

std::string Platform::dateText() {
  begin();
  LocalTime t = host_.localTime(*this);
  char text[24];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

float Platform::secondsSinceMidnight() {
  begin();
  LocalTime t = host_.localTime(*this);
  // One second is 18.2 ticks, cut to 18, so the result is about 0.989.
  double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
  // The clock counts whole ticks of 1/18.2 second, as the original timer did.
  return float(std::floor(seconds * ticksPerSecond) / ticksPerSecond);
}

}  // namespace lw
