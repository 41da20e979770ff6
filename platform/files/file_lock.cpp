/*
 * Polls a lock call that does not wait until a deadline, starting over on the new file when the
 * path was replaced meanwhile.
 */
#include "platform/files/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace lw {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto firstPause = std::chrono::milliseconds(1), longestPause = std::chrono::milliseconds(2);
}  // namespace

bool lockNamedFile(int& fd, const std::string& path, Opening how, LockFor lock, int waitMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  auto pause = firstPause;
  for (;;) {
    int taken = tryLockFile(fd, lock);
    if (taken < 0) return noLocksFor(errno);
    if (taken > 0) {
      // A lock on a replaced file would not hold off those who open the path now.
      if (isSameFile(fd, path)) return true;
      unlockFile(fd);
      closeFile(fd);
      // On failure fd is left negative, so callers close nothing twice.
      fd = openFile(path, how);
      if (fd < 0) return false;
      continue;
    }
    const Clock::time_point now = Clock::now();
    // Checked after the try, so a wait of 0 still tries once.
    if (now >= deadline) {
      errno = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, longestPause);
  }
}

}  // namespace lw
