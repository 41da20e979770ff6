#include "hosts/headless/headless_host.h"

#include <algorithm>

#include "hosts/common/civil_time.h"

namespace lw {

namespace {
constexpr const char* idleReason = "idle";
}  // namespace

HeadlessHost::HeadlessHost(LocalTime start) : startEpoch_(civilSeconds(start)) {}

void HeadlessHost::at(double seconds, Action action) {
  Scheduled item{seconds, added_++, std::move(action)};
  // Earliest last, so that running one is a pop from the back.
  auto later = [](const Scheduled& a, const Scheduled& b) {
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.order > b.order;
  };
  pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), item, later), std::move(item));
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
  return std::max(pf.now() + 1, std::max<Steps>(1, pf.toSteps(pending_.back().seconds)));
}

void HeadlessHost::runDue(Platform& pf) {
  while (!pending_.empty() && pf.toSteps(pending_.back().seconds) <= pf.now()) {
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
