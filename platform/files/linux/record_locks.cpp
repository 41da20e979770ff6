// Open file description locks (F_OFD_SETLK): they meet every fcntl lock of another program, and,
// unlike the process's own record locks, no other close of the file in this process drops them.
#include <fcntl.h>

#include <cerrno>

#include "platform/files/posix/system_files.h"

namespace lw {

namespace {
// 0, or -1 with errno.
int setRecordLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;  // l_start 0, l_len 0: the whole file, however it grows
  for (;;) {
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
    if (errno != EINTR) return -1;
  }
}
}  // namespace

int tryRecordLock(int fd, bool exclusive) {
  // A write lock needs the file open for writing, a read lock for reading: the other kind where
  // the descriptor allows only that one.
  const short wanted = exclusive ? F_WRLCK : F_RDLCK, other = exclusive ? F_RDLCK : F_WRLCK;
  int done = setRecordLock(fd, wanted);
  if (done != 0 && errno == EBADF) done = setRecordLock(fd, other);
  if (done == 0) return 1;
  return errno == EAGAIN || errno == EACCES ? 0 : -1;
}

void dropRecordLock(int fd) { setRecordLock(fd, F_UNLCK); }

}  // namespace lw
