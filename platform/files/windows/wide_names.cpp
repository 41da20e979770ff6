/*
 * Converts names between UTF-8 and UTF-16 and turns Windows error codes into errno values and
 * messages. Each conversion calls the system twice, first for the size and then to fill a string
 * of that size. fullWideOf builds on wideOf and passes on its empty result with the errno already
 * set. The error helpers read the thread's last error, so they must run straight after the failed
 * call, before another one can change it.
 */
#include "platform/files/windows/wide_names.h"

#include <io.h>

#include <cerrno>
#include <cstring>

namespace lw {

namespace {
struct ErrorMeaning {
  DWORD windows;
  int posix;
};

// Several codes may share one errno; a code not listed here becomes EIO in failedWithLastError.
constexpr ErrorMeaning meanings[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},     {ERROR_PATH_NOT_FOUND, ENOENT},      {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},        {ERROR_ACCESS_DENIED, EACCES},       {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_WRITE_PROTECT, EROFS},       {ERROR_FILE_EXISTS, EEXIST},         {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},          {ERROR_HANDLE_DISK_FULL, ENOSPC},    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_NOT_SAME_DEVICE, EXDEV},     {ERROR_LOCK_VIOLATION, EWOULDBLOCK}, {ERROR_NOT_SUPPORTED, ENOSYS},
    {ERROR_INVALID_FUNCTION, ENOSYS},   {ERROR_INVALID_HANDLE, EBADF},       {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, EBUSY}, {ERROR_UNABLE_TO_MOVE_REPLACEMENT, EBUSY},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},  {ERROR_OUTOFMEMORY, ENOMEM},         {ERROR_INVALID_PARAMETER, EINVAL},
};
// Where the C library of Windows words a message otherwise, or knows none (its POSIX extensions).
struct ErrorWords {
  int error;
  const char* text;
};

constexpr ErrorWords linuxWords[] = {
    {EWOULDBLOCK, "Resource temporarily unavailable"}, {EINTR, "Interrupted system call"},
    {ENOMEM, "Cannot allocate memory"},                {EXDEV, "Invalid cross-device link"},
    {ENAMETOOLONG, "File name too long"},              {EBUSY, "Device or resource busy"},
    {EOPNOTSUPP, "Operation not supported"},           {ENOTSUP, "Operation not supported"},
    {ELOOP, "Too many levels of symbolic links"},
};
}  // namespace

const char* errorText(int error) {
  for (const ErrorWords& words : linuxWords) {
    if (words.error == error) return words.text;
  }
  return std::strerror(error);
}

std::wstring wideOf(const std::string& path) {
  if (path.empty()) return {};
  // The length is passed explicitly, so size counts no terminating null: three ASCII bytes give 3.
  int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), nullptr, 0);
  if (size <= 0) {
    errno = EINVAL;
    return {};
  }
  std::wstring wide(std::size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), wide.data(), size);
  return wide;
}

std::string utf8Of(const wchar_t* name) {
  int size = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  // With -1 as length the count includes the terminating null: abc gives 4, an empty name 1, a
  // failure 0.
  if (size <= 1) return {};
  std::string text(std::size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name, -1, text.data(), size, nullptr, nullptr);
  text.resize(std::size_t(size - 1));
  return text;
}

std::wstring fullWideOf(const std::string& path) {
  std::wstring wide = wideOf(path);
  if (wide.empty()) return {};
  DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) {
    failedWithLastError();
    return {};
  }
  std::wstring full(size, L'\0');
  // The sizing call counted the terminating null, this one does not: for C:\a first 5, then 4, so
  // resize drops the spare null.
  DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(length);
  return full;
}

int failedWithLastError() {
  const DWORD error = GetLastError();
  errno = EIO;
  for (const ErrorMeaning& meaning : meanings) {
    if (meaning.windows == error) errno = meaning.posix;
  }
  return -1;
}

// The comparison with -1 is false every time, which lets a bool function set errno and fail in one
// expression.
bool falseWithLastError() { return failedWithLastError() == 0; }

HANDLE handleOf(int fd) { return HANDLE(_get_osfhandle(fd)); }

}  // namespace lw
