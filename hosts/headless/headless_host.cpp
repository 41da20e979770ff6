/*
 * Drives a machine on virtual time from a heap of timed actions. sync() runs the due ones and
 * returns the step at which it wants to be called next; idleUntil() cuts a wait short at that same
 * step.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>

#include "hosts/common/civil_time.h"

namespace lw {

namespace {
constexpr const char* idleReason = "idle";
}  // namespace

HeadlessHost::HeadlessHost(LocalTime start) : startEpoch_(civilSeconds(start)) {}

// The standard heap keeps its greatest element on top, so ordering by "later" puts the earliest
// action there.
bool HeadlessHost::later(const Scheduled& a, const Scheduled& b) {
  return a.seconds != b.seconds ? a.seconds > b.seconds : a.order > b.order;
}

void HeadlessHost::at(double seconds, Action action) {
  pending_.push_back({seconds, added_++, std::move(action)});
  std::push_heap(pending_.begin(), pending_.end(), later);
  // The step last returned to the machine may lie beyond the new action, so a fresh sync is asked
  // for.
  if (machine_ != nullptr) machine_->requestSync();
}

void HeadlessHost::pressAt(double seconds, KeyPress key) {
  at(seconds, [key](Platform& pf) { pf.pressKey(key); });
}

void HeadlessHost::endAt(double seconds) {
  at(seconds, [](Platform& pf) { pf.requestEnd("until"); });
}

Steps HeadlessHost::nextStep(const Platform& pf) const {
  if (pending_.empty()) return neverSteps;
  // An action whose time has already passed gets the next step, so the answer is always ahead of
  // now.
  return std::max(pf.now() + 1, std::max<Steps>(1, pf.toSteps(pending_.front().seconds)));
}

void HeadlessHost::runDue(Platform& pf) {
  while (!pending_.empty() && pf.toSteps(pending_.front().seconds) <= pf.now()) {
    std::pop_heap(pending_.begin(), pending_.end(), later);
    // Taken off the heap before it runs, because the action may itself call at() and change
    // pending_.
    Action action = std::move(pending_.back().action);
    pending_.pop_back();
    action(pf);
  }
}

Steps HeadlessHost::sync(Platform& pf) {
  machine_ = &pf;
  runDue(pf);
  if (everySync_) everySync_(pf);
  return nextStep(pf);
}

Steps HeadlessHost::idleUntil(Platform& pf, Steps deadline) {
  // Nothing will ever come: a deadline this far off is none (no timer runs): only input could end the wait.
  if (pending_.empty() && deadline >= neverSteps / 2) {
    pf.requestEnd(idleReason);
    return pf.now();
  }
  return std::min(deadline, nextStep(pf));
}

LocalTime HeadlessHost::localTime(const Platform& pf) {
  Steps rate = pf.stepsPerSecond();
  return clock_.at(startEpoch_ + pf.now() / rate, double(pf.now() % rate) / double(rate));
}

}  // namespace lw
