// Between the service's UTF-8 paths and errno, and Windows' UTF-16 names and error codes.
#pragma once

#include <windows.h>

#include <string>

namespace lw {

// `path` in UTF-16; empty with errno EINVAL when it is not UTF-8.
std::wstring wideOf(const std::string& path);
// `name` in UTF-8.
std::string utf8Of(const wchar_t* name);
// `path` in UTF-16, whole (from the drive or share on), as ReplaceFileW needs it; empty with errno.
std::wstring fullWideOf(const std::string& path);
// errno set to what Windows' last error means; -1, for a failed call to return.
int failedWithLastError();
// errno set so; false, for a failed call to return.
bool falseWithLastError();
// The Windows handle behind a C library descriptor.
HANDLE handleOf(int fd);

}  // namespace lw
