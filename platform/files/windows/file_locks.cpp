// Locks by LockFileEx over every byte; a file is the same by volume serial and file index (the C
// library's st_ino is 0 on Windows).
#include <windows.h>

#include <cerrno>

#include "platform/files/file_system.h"
#include "platform/files/windows/wide_names.h"

namespace lw {

namespace {
constexpr DWORD allBytes = MAXDWORD;

bool identityOf(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) { return GetFileInformationByHandle(h, &info) != 0; }
}  // namespace

int tryLockFile(int fd, LockFor lock) {
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (lock == LockFor::writing ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  OVERLAPPED whole{};
  if (LockFileEx(handleOf(fd), flags, 0, allBytes, allBytes, &whole)) return 1;
  if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) return 0;
  return failedWithLastError();
}

void unlockFile(int fd) {
  OVERLAPPED whole{};
  UnlockFileEx(handleOf(fd), 0, allBytes, allBytes, &whole);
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
