/*
 * Takes a flock on a file that may be replaced under its name during the wait. lockNamedFile tries
 * without blocking, sleeps between tries, and once locked checks that the path still leads to the
 * same file. The descriptor in `fd` may be a new one on return, the old one closed.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace lw {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto firstPause = std::chrono::milliseconds(1), longestPause = std::chrono::milliseconds(2);

bool sameFile(int fd, const std::string& path) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The lock taken without waiting: 1 taken, 0 held by another, -1 failed with errno.
int tryLock(int fd, int operation) {
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return 1;
    if (errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return -1;
  }
}
}  // namespace

bool lockNamedFile(int& fd, const std::string& path, int flags, int operation) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(fileLockWaitMs);
  auto pause = firstPause;
  for (;;) {
    int taken = tryLock(fd, operation);
    if (taken < 0) return errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;  // no locks there
    if (taken > 0) {
      // Checked only under the lock: a lock on a file that has lost its name would not hold off
      // those who open the path.
      if (sameFile(fd, path)) return true;
      flock(fd, LOCK_UN);
      close(fd);
      fd = open(path.c_str(), flags | O_CLOEXEC);
      if (fd < 0) return false;
      continue;
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      errno = EWOULDBLOCK;
      return false;
    }
    // Pauses run 1 ms, then 2 ms; the last is cut to the time left, and one more try follows it.
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, longestPause);
  }
}

}  // namespace lw
