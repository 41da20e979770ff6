// Advisory locks by flock and by a record lock at once: other programs lock with either, and the
// two kinds never meet each other on Linux. A file is the same by device and inode.
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/file_system.h"
#include "platform/files/posix/system_files.h"

namespace lw {

namespace {
int tryFlock(int fd, LockFor lock) {
  const int operation = lock == LockFor::reading ? LOCK_SH : LOCK_EX;
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return 1;
    if (errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return -1;
  }
}
}  // namespace

// Where a file system has one kind and not the other, the one it has is enough; with neither, the
// failure says so (noLocksFor).
int tryLockFile(int fd, LockFor lock) {
  const int flocked = tryFlock(fd, lock);
  if (flocked == 0 || (flocked < 0 && !noLocksFor(errno))) return flocked;
  const int recorded = tryRecordLock(fd, lock == LockFor::writing);
  if (recorded > 0 || (recorded < 0 && noLocksFor(errno) && flocked > 0)) return 1;
  const int code = errno;
  if (flocked > 0) flock(fd, LOCK_UN);
  errno = code;
  return recorded;
}

void unlockFile(int fd) {
  dropRecordLock(fd);
  flock(fd, LOCK_UN);
}

bool noLocksFor(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL; }

bool isSameFile(int fd, const std::string& path) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace lw
