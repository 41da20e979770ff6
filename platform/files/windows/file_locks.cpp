// Locks by LockFileEx on one byte far past any content: Windows' locks bar others' reads and writes
// of the bytes they cover, and ours only order our savers and readers, as flock does, while other
// readers read on. A file is the same by volume serial and file index (the C library's st_ino is 0).
#include <windows.h>

#include <cerrno>

#include "platform/files/file_system.h"
#include "platform/files/windows/wide_names.h"

namespace lw {

namespace {
constexpr DWORD lockOffsetHigh = 0x7FFFFFFF, lockedBytes = 1;

OVERLAPPED lockPlace() {
  OVERLAPPED place{};
  place.OffsetHigh = lockOffsetHigh;
  return place;
}

bool identityOf(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) { return GetFileInformationByHandle(h, &info) != 0; }
}  // namespace

int tryLockFile(int fd, LockFor lock) {
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (lock == LockFor::writing ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  OVERLAPPED place = lockPlace();
  if (LockFileEx(handleOf(fd), flags, 0, lockedBytes, 0, &place)) return 1;
  if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) return 0;
  return failedWithLastError();
}

void unlockFile(int fd) {
  OVERLAPPED place = lockPlace();
  UnlockFileEx(handleOf(fd), 0, lockedBytes, 0, &place);
}

bool noLocksFor(int error) { return error == ENOSYS; }

bool isSameFile(int fd, const std::string& path) {
  std::wstring wide = wideOf(path);
  if (wide.empty()) return false;
  HANDLE named = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION held{}, there{};
  bool same = identityOf(handleOf(fd), held) && identityOf(named, there) &&
              held.dwVolumeSerialNumber == there.dwVolumeSerialNumber && held.nFileIndexHigh == there.nFileIndexHigh &&
              held.nFileIndexLow == there.nFileIndexLow;
  CloseHandle(named);
  return same;
}

}  // namespace lw
