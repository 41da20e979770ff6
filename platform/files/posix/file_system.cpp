// The file service's calls on the POSIX system: status, descriptors, names.
#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/files/posix/system_files.h"
#include "platform/files/write_steps.h"

namespace lw {

namespace {
FileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISLNK(mode)) return FileKind::link;
  return FileKind::other;
}

// `ours` compares with the effective user. The mask 07777 keeps the set-ID and sticky bits beside
// the permissions: mayFollow tests the sticky one.
FileStatus statusOf(const struct stat& st) {
  return {kindOf(st.st_mode),   std::uint64_t(st.st_nlink), st.st_uid, st.st_gid, st.st_uid == geteuid(),
          st.st_mode & 07777, std::uint64_t(st.st_size),  std::int64_t(st.st_mtime)};
}

int accessFlags(OpenFor access) {
  switch (access) {
    case OpenFor::reading: return O_RDONLY;
    case OpenFor::writing: return O_WRONLY;
    case OpenFor::readingAndWriting: return O_RDWR;
  }
  return O_RDONLY;
}
}  // namespace

const char* errorText(int error) { return std::strerror(error); }

std::string_view pathSeparators() { return "/"; }

bool fitsPlainName(char c) { return c != '/' && c != '\0'; }

std::optional<FileStatus> pathStatus(const std::string& path, Links links) {
  struct stat st {};
  int done = links == Links::followed ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
  if (done != 0) return std::nullopt;
  return statusOf(st);
}

std::optional<FileStatus> openStatus(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  return statusOf(st);
}

std::optional<std::string> linkText(const std::string& path) {
  char text[PATH_MAX];
  ssize_t n = readlink(path.c_str(), text, sizeof text - 1);
  if (n < 0) return std::nullopt;
  // readlink adds no terminating zero, so the length comes from its count.
  return std::string(text, std::size_t(n));
}

std::optional<std::string> canonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath needs every part of the path to exist; its ELOOP stays in errno, where nameLinkedTo
  // looks for it.
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

int openFile(const std::string& path, Opening how) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for its other end, O_NOCTTY keeps a terminal
  // from becoming the controlling one, and O_CLOEXEC keeps the descriptor from programs started
  // later.
  int flags = accessFlags(how.access) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Only the last part of the path is barred from being a link; links among its directories are
  // still followed.
  if (how.links == Links::taken) flags |= O_NOFOLLOW;
  return open(path.c_str(), flags);
}

int closeFile(int fd) { return close(fd); }

std::int64_t readAt(int fd, char* into, std::size_t size, std::uint64_t offset) {
  // The descriptor's own position is neither used nor moved. Fewer bytes than asked may come back,
  // so headOf calls this in a loop.
  return pread(fd, into, size, off_t(offset));
}

std::int64_t writeSome(int fd, const char* from, std::size_t size) { return write(fd, from, size); }

std::int64_t writeAt(int fd, const char* from, std::size_t size, std::uint64_t offset) {
  return pwrite(fd, from, size, off_t(offset));
}

bool resizeFile(int fd, std::uint64_t size) { return ftruncate(fd, off_t(size)) == 0; }

bool flushFile(int fd) { return fsync(fd) == 0; }

bool setMode(int fd, mode_t mode) { return fchmod(fd, mode) == 0; }

std::FILE* streamOf(int fd) { return fdopen(fd, "wb"); }

mode_t defaultFileMode() {
  // The mask can be read only by setting it, so the second call puts it back. A mask of 022 gives
  // 0644.
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int createNewFile(const std::string& path, mode_t mode) {
  // O_EXCL makes an existing name fail with EEXIST, even a link that leads nowhere. The process's
  // mask still takes bits from `mode`.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool renameOnto(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

// Where the file system has no renameat2, a new hard link, then the old name dropped: the name is
// never replaced either way.
bool renameToNew(const std::string& from, const std::string& to) {
  if (renameNoReplace(from, to)) return true;
  // Only these two mean that the call is not to be had here. Any other error, such as EEXIST for a
  // taken name, is the answer itself.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());  // a name left over is swept as any left-over
  return true;
}

bool flushDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  beforeWriteStep({WriteStep::SyncDirectory, fd, 0, {}});
  bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot flush a directory
  int code = errno;
  // close stands first in the condition, so the descriptor is closed even when the flush failed.
  ok = close(fd) == 0 && ok;
  if (!ok) errno = code;
  return ok;
}

std::optional<std::vector<std::string>> namesIn(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
  // The names stay in the order readdir gives them, "." and ".." included.
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

// Takes a plain pointer and makes one async-signal-safe call, since removeLiveTemporaries uses it
// from a signal handler.
int removeFile(const char* path) { return unlink(path); }

}  // namespace lw
