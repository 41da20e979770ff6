// The headless backend: a virtual clock that advances with the steps and jumps over waits to the next
// scheduled action or deadline, so that a run is deterministic and faster than real time.
#pragma once

#include <functional>
#include <vector>

#include "platform/host.h"
#include "hosts/common/civil_time.h"
#include "hosts/common/minute_clock.h"

namespace lw {

class HeadlessHost : public Host {
 public:
  using Action = std::function<void(Platform&)>;

  // The local date and time at machine time 0.
  explicit HeadlessHost(LocalTime start = {});

  // Run the action when the machine reaches the step nearest to `seconds` of machine time; actions at
  // the same time run in the order they were added.
  void at(double seconds, Action action);
  // Press a key at `seconds`.
  void pressAt(double seconds, KeyPress key);
  // End the program at `seconds` with the reason "until".
  void endAt(double seconds);
  // Run the action at every sync, after the due ones (input waiting for room, say).
  void atEverySync(Action action) { everySync_ = std::move(action); }

  Steps sync(Platform& pf) override;
  Steps idleUntil(Platform& pf, Steps deadline) override;
  LocalTime localTime(const Platform& pf) override;

 private:
  struct Scheduled {
    double seconds;
    std::size_t order;
    Action action;
  };
  // The heap's order: the earliest on top, equal times in the order added.
  static bool later(const Scheduled& a, const Scheduled& b);
  Steps nextStep(const Platform& pf) const;  // step of the next scheduled action, or far away
  void runDue(Platform& pf);

  std::int64_t startEpoch_;  // the start time, as seconds of a UTC calendar
  MinuteClock clock_{&civilFields};  // the start is local already: no zone
  std::vector<Scheduled> pending_;  // a heap, the earliest on top: adding one costs log n
  std::size_t added_ = 0;
  Platform* machine_ = nullptr;  // the machine last synced, told of actions added later
  Action everySync_;
};

}  // namespace lw
