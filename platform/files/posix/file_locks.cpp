// Advisory locks by flock; a file is the same by device and inode.
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/file_system.h"

namespace lw {

int tryLockFile(int fd, LockFor lock) {
  const int operation = lock == LockFor::reading ? LOCK_SH : LOCK_EX;
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return 1;
    if (errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return -1;
  }
}

void unlockFile(int fd) { flock(fd, LOCK_UN); }

bool noLocksFor(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL; }

bool isSameFile(int fd, const std::string& path) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace lw
