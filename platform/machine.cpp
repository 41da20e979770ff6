// The machine's heart: steps, the due work (host sync, timer), and the event rules.
#include <algorithm>
#include <cmath>

#include "platform/host.h"
#include "platform/platform.h"

namespace lw {

namespace {
constexpr std::uint64_t initialRandomState = 0x853c49e6748fea9bULL;
}  // namespace

Platform::Platform(Host& host, Steps stepsPerSecond)
    : host_(host), stepsPerSecond_(std::max<Steps>(1, stepsPerSecond)), randomState_(initialRandomState) {
  screen_.assign(640 * 480, 0);
}

// Zero, negative and NaN all give 0, as the negated test is true for each. Halves round away from
// zero: 0.25 s at 10 steps per second is 2.5, so 3 steps.
Steps Platform::toSteps(double seconds) const {
  if (!(seconds > 0)) return 0;
  double steps = std::round(seconds * double(stepsPerSecond_));
  return steps >= double(neverSteps) ? neverSteps : Steps(steps);
}

void Platform::reachDue() {
  if (endReason_ != nullptr) throw ProgramEnded{endReason_};
  if (now_ >= hostDue_) {
    // At least one step ahead, whatever the host returns, so that the same step is not synced
    // twice.
    hostDue_ = std::max(host_.sync(*this), now_ + 1);
    // The sync may itself have called requestEnd.
    if (endReason_ != nullptr) throw ProgramEnded{endReason_};
  }
  tickTimer();
  updateDue();
}

// due_ is the earlier of the next host sync and the next tick of a running timer. A pending end
// overrides both, so that reachDue comes to throw it. Code that changes one of these must call
// this again.
void Platform::updateDue() {
  due_ = hostDue_;
  if (slots_[timerSlot].enabled && timerPeriod_ > 0) due_ = std::min(due_, timerNext_);
  if (endReason_ != nullptr) due_ = now_;
}

// The next tick stays on the period's grid and lands after now_: with period 100, timerNext_ 200
// and now_ 450, it adds (250 / 100 + 1) * 100 = 300 and gives 500.
void Platform::tickTimer() {
  if (!slots_[timerSlot].enabled || timerPeriod_ <= 0 || now_ < timerNext_) return;
  // Ticks missed while the machine was busy collapse into the one queued occurrence.
  timerNext_ += ((now_ - timerNext_) / timerPeriod_ + 1) * timerPeriod_;
  queueEvent(timerSlot);
}

void Platform::queueEvent(int slot) {
  EventSlot& e = slots_[slot];
  // A slot already queued keeps its order number, so repeats merge without losing their place.
  if (!e.queued) {
    e.queued = true;
    e.order = nextOrder_++;
  }
  eventSignal_ = true;
  refreshReady();
}

void Platform::refreshReady() {
  unsigned ready = 0;
  for (int i = 0; i <= timerSlot; ++i) {
    const EventSlot& e = slots_[i];
    if (e.queued && e.enabled && !e.held) ready |= 1u << i;
  }
  ready_ = ready;
}

// Runs the handler of the ready slot queued longest ago. Needs ready_ nonzero, or no slot is found
// to index.
void Platform::service() {
  int oldest = -1;
  for (int i = 0; i <= timerSlot; ++i) {
    if ((ready_ & (1u << i)) && (oldest < 0 || slots_[i].order < slots_[oldest].order)) oldest = i;
  }
  EventSlot& e = slots_[oldest];
  // Cleared before the handler runs, so that an occurrence during it is queued afresh; the hold
  // keeps that one from being ready until the handler returns.
  e.queued = false;
  e.held = true;
  refreshReady();
  if (e.handler != nullptr) e.handler(handlerContext_);
  // A handler that leaves (throws) keeps its hold, as an abandoned handler never returned.
  e.held = false;
  refreshReady();
}

void Platform::setHandlerContext(void* context) { handlerContext_ = context; }

namespace {
bool validKey(int k) { return k >= 1 && k <= functionKeyCount; }
}  // namespace

void Platform::onKey(int k, Handler handler) {
  begin();
  if (validKey(k)) slots_[k - 1].handler = handler;
}

void Platform::enableKey(int k) {
  begin();
  if (!validKey(k)) return;
  EventSlot& e = slots_[k - 1];
  e.enabled = true;
  // Also lifts the hold left by a handler that threw, without which the key would stay silent.
  e.held = false;
  refreshReady();
  // A function key once enabled is no longer buffered, so a host waiting for key room may now be
  // able to deliver it.
  wakeForKeyRoom();
}

void Platform::disableKey(int k) {
  begin();
  if (!validKey(k)) return;
  EventSlot& e = slots_[k - 1];
  e.enabled = false;
  e.queued = false;
  refreshReady();
}

bool Platform::onTimer(std::int64_t seconds, Handler handler) {
  begin();
  if (seconds < timerSecondsMin || seconds > timerSecondsMax) return false;
  slots_[timerSlot].handler = handler;
  timerPeriod_ = seconds * stepsPerSecond_;
  timerNext_ = now_ + timerPeriod_;
  updateDue();
  return true;
}

void Platform::timerOn() {
  begin();
  EventSlot& e = slots_[timerSlot];
  // Turning on a timer that already runs keeps its phase.
  if (!e.enabled) timerNext_ = now_ + timerPeriod_;
  e.enabled = true;
  e.held = false;
  refreshReady();
  updateDue();
}

void Platform::timerOff() {
  begin();
  EventSlot& e = slots_[timerSlot];
  e.enabled = false;
  e.queued = false;
  refreshReady();
  updateDue();
}

void Platform::pollEvents() { begin(); }

void Platform::emptySteps(std::int64_t count) {
  // Equivalent to `count` pollEvents: nothing can happen before the next due step, so the quiet
  // stretch is jumped over in one go.
  Steps left = count;
  while (left > 0) {
    if (ready_ == 0 || serviceBlock_ != 0) {
      // Stops one step short, leaving the last to begin(): with now_ 100, due_ 110 and 50 left, it
      // skips 9 steps to 109.
      Steps quiet = std::min(left, due_ - now_) - 1;
      if (quiet > 0) {
        now_ += quiet;
        left -= quiet;
      }
    }
    begin();
    --left;
  }
}

void Platform::endProgram() { throw ProgramEnded{"program"}; }

// Only records the reason; the throw comes from reachDue, which due_ = now_ brings on.
void Platform::requestEnd(const char* reason) {
  endReason_ = reason;
  due_ = now_;
}

void Platform::requestSync() {
  hostDue_ = now_ + 1;
  updateDue();
}

void Platform::syncWhenKeyRoom() { syncOnKeyRoom_ = true; }

void Platform::wakeForKeyRoom() {
  if (!syncOnKeyRoom_) return;
  syncOnKeyRoom_ = false;
  // The minimum keeps a sync that is already due sooner from being put off.
  hostDue_ = std::min(hostDue_, now_ + 1);
  updateDue();
}

bool Platform::keyEnabled(int k) const { return validKey(k) && slots_[k - 1].enabled; }
Handler Platform::keyHandler(int k) const { return validKey(k) ? slots_[k - 1].handler : nullptr; }
bool Platform::timerEnabled() const { return slots_[timerSlot].enabled; }
Handler Platform::timerHandler() const { return slots_[timerSlot].handler; }

bool Platform::takeTone(Tone& tone) {
  if (toneCount_ == 0) return false;
  tone = tones_[toneHead_];
  toneHead_ = (toneHead_ + 1) % toneQueueSize;
  --toneCount_;
  return true;
}

void Platform::traceText(std::string_view text, bool newline) {
  host_.onPrint(*this, cursorRow_, cursorColumn_, ink(textColour_), text, newline);  // the colour painted
}

}  // namespace lw
