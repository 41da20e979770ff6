// A machine in the faces' screen mode with the program's state, for driving the desk clock's parts
// directly: key presses, passes, handlers, and how they ended.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/clock_state.h"
#include "app/flow.h"
#include "tests/support/recording_host.h"

namespace lw::test {

// How a run of program code ended.
struct Outcome {
  bool returned = false;
  std::optional<Target> left;   // a Leave to this target
  std::string endReason;        // ProgramEnded's reason, when it ended
  double seconds = 0;           // the machine time at the end
};

// The machine, its host and the program's state, wired as the program wires them.
struct DeskClock {
  // The machine at the given local time and rate, in the faces' mode, with no key bound.
  explicit DeskClock(LocalTime start = {2024, 3, 1, 7, 0, 0},
                     Steps stepsPerSecond = defaultStepsPerSecond);

  RecordingHost host;  // the scripted events and what was printed, sounded and switched
  Platform pf;         // the machine, driven by `host`
  ClockState s;        // the program's state, the handlers' context

  // Run the code until it returns, leaves or the program ends.
  Outcome run(const std::function<void()>& code);
  // Press a key now (as readKey would give it: "x", "\r", or extendedKey(scan)).
  void press(std::string_view key) { pf.pressKey(keyOf(key)); }
  // Press each character of the text at `seconds`, one every 10 ms.
  double typeAt(double seconds, std::string_view text);
  // Let `seconds` of machine time pass in waits (a key does not shorten it); events that come
  // meanwhile run between the waits.
  void idle(double seconds);
};

// F-key k as readKey gives it.
std::string functionKey(int k);

}  // namespace lw::test
