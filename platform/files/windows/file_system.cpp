// The file service's calls on Windows: UTF-16 names, handles behind the C library's descriptors,
// every file opened sharing deletion, so that a save can replace it while others read it.
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/windows/wide_names.h"
#include "platform/files/write_steps.h"

namespace lw {

namespace {
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr std::uint64_t ticksPerSecond = 10'000'000;       // of a FILETIME
constexpr std::int64_t secondsFrom1601To1970 = 11'644'473'600;
constexpr mode_t readOnlyMode = 0444, writableMode = 0666, directoryMode = 0777;
constexpr std::size_t maxTransferBytes = 1u << 30;
constexpr std::string_view nameBreakers{"/\\:\0", 4};  // paths, drives and streams
// FileRenameInfoEx (Windows 10 1607), which mingw's headers keep behind a version number they cannot
// spell.
constexpr auto renameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);

std::uint64_t joined(DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; }

FileKind kindOf(HANDLE h, const BY_HANDLE_FILE_INFORMATION& info) {
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT)) {
      return FileKind::link;
    }
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::directory;
  return GetFileType(h) == FILE_TYPE_DISK ? FileKind::regular : FileKind::other;
}

std::optional<FileStatus> statusOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) {
    failedWithLastError();
    return std::nullopt;
  }
  FileStatus st;
  st.kind = kindOf(h, info);
  st.links = info.nNumberOfLinks;
  st.mode = st.kind == FileKind::directory                        ? directoryMode
            : (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? readOnlyMode
                                                                      : writableMode;
  st.sizeBytes = joined(info.nFileSizeHigh, info.nFileSizeLow);
  const std::uint64_t written = joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
  st.modifiedSeconds = std::int64_t(written / ticksPerSecond) - secondsFrom1601To1970;
  return st;
}

DWORD rightsFor(OpenFor access) {
  switch (access) {
    case OpenFor::reading: return GENERIC_READ;
    case OpenFor::writing: return GENERIC_WRITE | FILE_READ_ATTRIBUTES;
    case OpenFor::readingAndWriting: return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

int crtFlagsFor(OpenFor access) {
  switch (access) {
    case OpenFor::reading: return _O_RDONLY | _O_BINARY;
    case OpenFor::writing: return _O_WRONLY | _O_BINARY;
    case OpenFor::readingAndWriting: return _O_RDWR | _O_BINARY;
  }
  return _O_RDONLY | _O_BINARY;
}

// A C library descriptor owning the handle; -1 with errno.
int descriptorOf(HANDLE h, OpenFor access) {
  if (h == INVALID_HANDLE_VALUE) return failedWithLastError();
  int fd = _open_osfhandle(intptr_t(h), crtFlagsFor(access));
  if (fd < 0) CloseHandle(h);
  return fd;
}

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = DWORD(offset);
  where.OffsetHigh = DWORD(offset >> 32);
  return where;
}

// A read or write of up to maxTransferBytes at `where` (null: at the file position); the bytes moved,
// 0 at the end, or -1 with errno.
template <typename Call, typename Bytes>
std::int64_t transfer(Call call, HANDLE h, Bytes bytes, std::size_t size, OVERLAPPED* where) {
  DWORD done = 0;
  if (call(h, bytes, DWORD(std::min(size, maxTransferBytes)), &done, where)) return done;
  if (GetLastError() == ERROR_HANDLE_EOF) return 0;
  return failedWithLastError();
}

// Whether `path` may be removed now: false with errno EBUSY where another program holds it without
// sharing its deletion, which ReplaceFileW would find only half way (wine then leaves a temporary
// of its own behind).
bool removable(const std::wstring& path) {
  HANDLE probe = CreateFileW(path.c_str(), DELETE, shareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return falseWithLastError();
  CloseHandle(probe);
  return true;
}

// `source` renamed onto `target` in one step, even while the target is open (sharing deletion, as
// the saver holds it): the POSIX rename of Windows 10 on NTFS. False where the system has none.
bool renamedAtOnce(const std::wstring& source, const std::wstring& target) {
  HANDLE h = CreateFileW(source.c_str(), DELETE | SYNCHRONIZE, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  rename->FileNameLength = DWORD(nameBytes);
  std::copy(target.begin(), target.end(), rename->FileName);
  const bool done = SetFileInformationByHandle(h, renameInfoEx, rename, DWORD(buffer.size())) != 0;
  CloseHandle(h);
  return done;
}

// `source` moved onto `target`: at once where the system can; else by a plain rename, which Windows
// refuses while anyone holds the target open (EBUSY: the saver then rewrites it in place); a
// read-only target, which cannot be rewritten in place, by ReplaceFileW as a last resort.
bool movedOnto(const std::wstring& source, const std::wstring& target, bool readOnly) {
  if (renamedAtOnce(source, target) ||
      MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  constexpr DWORD ignored = REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;
  if (readOnly && removable(target) && ReplaceFileW(target.c_str(), source.c_str(), nullptr, ignored, nullptr, nullptr)) {
    return true;
  }
  SetLastError(error);
  if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return falseWithLastError();
  errno = EBUSY;
  return false;
}
}  // namespace

std::string_view pathSeparators() { return "/\\"; }

bool fitsPlainName(char c) { return nameBreakers.find(c) == std::string_view::npos; }

std::optional<FileStatus> pathStatus(const std::string& path, Links links) {
  std::wstring wide = wideOf(path);
  if (wide.empty()) return std::nullopt;
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (links == Links::taken ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    failedWithLastError();
    return std::nullopt;
  }
  std::optional<FileStatus> st = statusOf(h);
  CloseHandle(h);
  return st;
}

std::optional<FileStatus> openStatus(int fd) { return statusOf(handleOf(fd)); }

std::optional<std::string> linkText(const std::string&) {
  errno = ENOSYS;  // a link's text needs the driver kit's reparse structures: links are not followed
  return std::nullopt;
}

std::optional<std::string> canonicalPath(const std::string& path) {
  std::wstring full = fullWideOf(path);
  if (full.empty()) return std::nullopt;
  return utf8Of(full.c_str());
}

int openFile(const std::string& path, Opening how) {
  std::wstring wide = wideOf(path);
  if (wide.empty()) return -1;
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (how.links == Links::taken ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  return descriptorOf(CreateFileW(wide.c_str(), rightsFor(how.access), shareAll, nullptr, OPEN_EXISTING, flags, nullptr),
                      how.access);
}

int closeFile(int fd) { return _close(fd); }

std::int64_t readAt(int fd, char* into, std::size_t size, std::uint64_t offset) {
  OVERLAPPED where = at(offset);
  return transfer(ReadFile, handleOf(fd), into, size, &where);
}

std::int64_t writeSome(int fd, const char* from, std::size_t size) {
  return transfer(WriteFile, handleOf(fd), from, size, nullptr);
}

std::int64_t writeAt(int fd, const char* from, std::size_t size, std::uint64_t offset) {
  HANDLE h = handleOf(fd);
  LARGE_INTEGER position{};
  if (!SetFilePointerEx(h, {}, &position, FILE_CURRENT)) return failedWithLastError();
  OVERLAPPED where = at(offset);
  std::int64_t n = transfer(WriteFile, h, from, size, &where);
  int code = errno;
  SetFilePointerEx(h, position, nullptr, FILE_BEGIN);
  errno = code;
  return n;
}

bool resizeFile(int fd, std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = LONGLONG(size);
  return SetFileInformationByHandle(handleOf(fd), FileEndOfFileInfo, &end, sizeof end) || falseWithLastError();
}

bool flushFile(int fd) { return FlushFileBuffers(handleOf(fd)) || falseWithLastError(); }

bool setMode(int fd, mode_t mode) {
  HANDLE h = handleOf(fd);
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)) return falseWithLastError();
  const bool readOnly = (mode & 0200) == 0;
  basic.FileAttributes = readOnly ? basic.FileAttributes | FILE_ATTRIBUTE_READONLY
                                  : basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic) || falseWithLastError();
}

std::FILE* streamOf(int fd) { return _fdopen(fd, "wb"); }

mode_t defaultFileMode() { return writableMode; }

int createNewFile(const std::string& path, mode_t) {
  std::wstring wide = wideOf(path);
  if (wide.empty()) return -1;
  return descriptorOf(CreateFileW(wide.c_str(), rightsFor(OpenFor::writing), shareAll, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr),
                      OpenFor::writing);
}

// A read-only file, which no rename may replace, is made writable for it and read-only again after.
bool renameOnto(const std::string& from, const std::string& to) {
  std::wstring source = fullWideOf(from), target = fullWideOf(to);
  if (source.empty() || target.empty()) return false;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           falseWithLastError();
  }
  const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly) SetFileAttributesW(target.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
  const bool done = movedOnto(source, target, readOnly);
  const int code = errno;
  if (readOnly) {
    SetFileAttributesW(target.c_str(), done ? GetFileAttributesW(target.c_str()) | FILE_ATTRIBUTE_READONLY : attributes);
  }
  errno = code;
  return done;
}

bool renameToNew(const std::string& from, const std::string& to) {
  std::wstring source = fullWideOf(from), target = fullWideOf(to);
  if (source.empty() || target.empty()) return false;
  return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) || falseWithLastError();
}

// Windows flushes no directory: the renames into it are written through.
bool flushDirectory(const std::string&) {
  beforeWriteStep({WriteStep::SyncDirectory, -1, 0, {}});
  return true;
}

std::optional<std::vector<std::string>> namesIn(const std::string& directory) {
  std::wstring pattern = wideOf(directory + "/*");
  WIN32_FIND_DATAW found{};
  HANDLE search = pattern.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    failedWithLastError();
    return std::nullopt;
  }
  std::vector<std::string> names;
  do {
    names.push_back(utf8Of(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

int removeFile(const char* path) {
  std::wstring wide = wideOf(path);
  if (wide.empty()) return -1;
  return DeleteFileW(wide.c_str()) ? 0 : failedWithLastError();
}

}  // namespace lw
