// When a process started, so that a process that reused a PID is not taken for an earlier one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace lw {

// The start time of process `pid` in clock ticks since boot (/proc/PID/stat); nothing when there is
// no such process or no /proc to tell.
std::optional<std::uint64_t> processStartTicks(pid_t pid);

}  // namespace lw
