// The steps by which files are saved, and a hook before each, so that a test can end the process
// (or cut a write short) at any of them, as a crash or kill -9 would.
#pragma once

#include <cstdint>
#include <string_view>

namespace lw {

enum class WriteStep { Write, Truncate, Sync, Rename, SyncDirectory };

// The step about to run: a write of `bytes` at `offset` into `fd`, a truncate to `offset`, a flush
// of `fd`, a rename of a temporary into place, a flush of the directory.
struct WriteStepAt {
  WriteStep step;
  int fd = -1;
  std::uint64_t offset = 0;
  std::string_view bytes;
};

using WriteStepHook = void (*)(const WriteStepAt& at);

// Call `hook` before every step from now on; nullptr for none (the default).
void setWriteStepHook(WriteStepHook hook);
// Announce the step to the hook, if one is set.
void beforeWriteStep(const WriteStepAt& at);

}  // namespace lw
