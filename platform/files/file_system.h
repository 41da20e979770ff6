// The system calls of the file service. One backend folder a system implements them (posix/, with
// linux/ or emscripten/ beside it; windows/), and CMake links one. Descriptors are the C library's;
// paths are UTF-8; a failure leaves its reason in errno.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

enum class FileKind { regular, directory, link, other };

// What the service looks at of a file.
struct FileStatus {
  FileKind kind = FileKind::other;
  std::uint64_t links = 1;  // hard links to it
  std::uint32_t owner = 0, group = 0;
  bool ours = true;  // owned by the effective user
  mode_t mode = 0;   // the permissions with setuid, setgid and sticky
  std::uint64_t sizeBytes = 0;
  std::int64_t modifiedSeconds = 0;  // since 1970
};

// Whether a symbolic link at the end of a path is followed or taken as itself.
enum class Links { followed, taken };
enum class OpenFor { reading, writing, readingAndWriting };
enum class LockFor { reading, writing };  // shared, exclusive

// How a file is opened: never blocking on a pipe or device; a link at its path refused when taken.
struct Opening {
  OpenFor access = OpenFor::reading;
  Links links = Links::followed;
};

// The message of the errno value `error`, worded as on Linux on every system, so that a failure
// reads the same everywhere.
const char* errorText(int error);
// The characters that end a directory's name in a path: '/' (on Windows '\\' too).
std::string_view pathSeparators();
// Whether `c` may stand in a plain file name: no separator of paths (on Windows, nor of drives or
// streams), no NUL.
bool fitsPlainName(char c);
// The status of what `path` names; nothing with errno.
std::optional<FileStatus> pathStatus(const std::string& path, Links links);
// The status of the open file `fd`; nothing with errno.
std::optional<FileStatus> openStatus(int fd);
// The text of the symbolic link at `path`; nothing with errno.
std::optional<std::string> linkText(const std::string& path);
// `path` absolute, with links and dots resolved; nothing with errno.
std::optional<std::string> canonicalPath(const std::string& path);

// The file at `path` opened as `how`; -1 with errno.
int openFile(const std::string& path, Opening how);
// 0, or -1 with errno.
int closeFile(int fd);
// Bytes read at `offset` (0 at the end), or -1 with errno (EINTR: to try again).
std::int64_t readAt(int fd, char* into, std::size_t size, std::uint64_t offset);
// Bytes written at the file position, or -1 with errno (EINTR: to try again).
std::int64_t writeSome(int fd, const char* from, std::size_t size);
// Bytes written at `offset`, leaving the file position alone, or -1 with errno (EINTR: to try again).
std::int64_t writeAt(int fd, const char* from, std::size_t size, std::uint64_t offset);
// Cut or extend the file to `size` bytes; false with errno.
bool resizeFile(int fd, std::uint64_t size);
// Flush what was written to the disk; false with errno.
bool flushFile(int fd);
// Set the permissions of the open file; false with errno.
bool setMode(int fd, mode_t mode);
// A stream writing `fd`, which it then owns; null with errno.
std::FILE* streamOf(int fd);

// The mode a plain create gives: 0666 less the umask.
mode_t defaultFileMode();
// A new file at `path`, opened for writing with `mode`; -1 with errno (EEXIST: the name is taken,
// by a file or a link).
int createNewFile(const std::string& path, mode_t mode);
// Move `from` onto `to`, replacing what is there at once; false with errno.
bool renameOnto(const std::string& from, const std::string& to);
// Move `from` to `to` only when nothing has that name; false with errno (EEXIST: taken).
bool renameToNew(const std::string& from, const std::string& to);
// Flush the directory to the disk, so that a rename into it survives a crash; false with errno.
bool flushDirectory(const std::string& directory);
// The names in the directory; nothing with errno.
std::optional<std::vector<std::string>> namesIn(const std::string& directory);
// Remove the name; async-signal-safe. 0, or -1 with errno.
int removeFile(const char* path);

// Lock the open file without waiting: 1 taken, 0 held by another, -1 failed with errno.
int tryLockFile(int fd, LockFor lock);
// Drop the lock on the open file.
void unlockFile(int fd);
// Whether a lock's failure with `error` says that the file system has no locks.
bool noLocksFor(int error);
// Whether `path` names the open file `fd`.
bool isSameFile(int fd, const std::string& path);

// Give the new file `to` the owner and group of `old` (open as `from`) first, as a change of owner
// drops setgid; then its mode, setgid and sticky bits included; then its ACLs and extended
// attributes. False with errno when something the old file has cannot be given.
bool keepMetadata(int from, const FileStatus& old, int to);

// This process's ID.
pid_t ownProcessId();
// Whether a process of that ID may live (false only when surely none does).
bool processMayLive(pid_t pid);
// When process `pid` started, in clock ticks since boot, so that a process that reused a PID is not
// taken for an earlier one; nothing when there is no such process or no way to tell.
std::optional<std::uint64_t> processStartTicks(pid_t pid);
// Fill `bytes` from the system's entropy; false when it has none to give.
bool randomBytes(unsigned char* bytes, std::size_t size);

// Hold off the end signals (whose handlers remove the live temporaries) until releaseEnds is given
// what this returned; async-signal-safe.
std::uint32_t holdEnds();
// Let the end signals through again as before holdEnds.
void releaseEnds(std::uint32_t held);

}  // namespace lw
