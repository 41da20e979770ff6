// The machine's calls to a host (headless, the window, the page); the host's calls to the machine
// are the host side of Platform. docs/design.md has the whole contract in one table.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace lw {

struct Host {
  virtual ~Host() = default;

  // The machine reached the step it asked for: deliver due input (Platform::pressKey), take
  // screenshots, sound tones; return the next step at which to be called (> pf.now()).
  virtual Steps sync(Platform& pf) = 0;

  // The machine has nothing to do before `deadline`: return the step at which it goes on, no later
  // than the deadline and no earlier than now; earlier when input came (delivered with pressKey).
  virtual Steps idleUntil(Platform& pf, Steps deadline) = 0;

  // The local date and time at the machine's current step.
  virtual LocalTime localTime(const Platform& pf) = 0;

  // What the machine did, for traces: a real mode change, text painted, a tone started, a file written.
  virtual void onMode(const Platform&, int /*mode*/) {}
  virtual void onPrint(const Platform&, int /*row*/, int /*column*/, int /*colour*/,
                       std::string_view /*text*/, bool /*newline*/) {}
  virtual void onTone(const Platform&, const Tone&) {}
  virtual void onFileWrite(const Platform&, std::string_view /*name*/, std::size_t /*bytes*/) {}
  // A file could not be saved, for this reason; it keeps what it held.
  virtual void onFileWriteFailed(const Platform&, std::string_view /*name*/, std::string_view /*reason*/) {}
};

}  // namespace lw
