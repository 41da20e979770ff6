// Files of the program's current directory. Names are plain file names: no path reaches outside
// it, and neither does a symbolic link that the program writes through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/file_writes.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace lw {

namespace {
constexpr int maxLinkHops = 40;
constexpr std::size_t readChunkBytes = 64 * 1024;

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// The path of a plain file name in the directory; nothing for any other name.
std::optional<std::string> pathIn(const std::string& directory, std::string_view name) {
  if (!isPlainName(name)) return std::nullopt;
  return directory + "/" + std::string(name);
}

std::optional<std::string> canonical(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

// The file that writing `name` reaches: links followed while each points into the same directory;
// nothing when one leads out of it.
std::optional<std::string> targetInside(const std::string& directory, std::string_view name) {
  std::optional<std::string> path = pathIn(directory, name);
  for (int hops = 0; path && hops < maxLinkHops; ++hops) {
    struct stat st {};
    if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char text[PATH_MAX];
    ssize_t n = readlink(path->c_str(), text, sizeof text - 1);
    if (n <= 0) return std::nullopt;
    std::string link(text, std::size_t(n));
    std::size_t slash = link.rfind('/');
    if (slash != std::string::npos) {
      std::string parent = link.substr(0, slash == 0 ? 1 : slash);
      if (parent.front() != '/') parent = directory + "/" + parent;
      std::optional<std::string> at = canonical(parent), home = canonical(directory);
      if (!at || !home || *at != *home) return std::nullopt;
      link = link.substr(slash + 1);
    }
    path = pathIn(directory, link);
  }
  return std::nullopt;
}

// Rewritten where it is, for a file whose hard links or owner a replacement would lose.
bool rewriteInPlace(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, bytes) &&
            ftruncate(fd, off_t(bytes.size())) == 0 && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// Written beside it and renamed over it, so that a crash or a full disk never loses the old content;
// the old file's mode and group go to the new one.
bool replaceByRename(const std::string& path, std::string_view bytes, const struct stat* old) {
  TempFile temp;
  std::string error;
  if (!temp.create(path, old != nullptr ? old->st_mode & 07777 : defaultFileMode(), error)) return false;
  // A user outside the old group cannot give it: the new file keeps the default group then.
  if (old != nullptr && fchown(fileno(temp.stream()), uid_t(-1), old->st_gid) != 0) errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), temp.stream()) == bytes.size();
  if (!written || !temp.finish(error) || !temp.renameOnto(path, error)) return false;
  return syncDirectoryOf(path);
}

bool isRegularOrMissing(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}
}  // namespace

void Platform::setDirectory(std::string path) { directory_ = path.empty() ? "." : std::move(path); }

std::optional<std::string> Platform::readFile(std::string_view name) {
  begin();
  const std::optional<std::string> path = pathIn(directory_, name);
  struct stat st {};
  // A pipe or device is never opened: that could wait for ever or set a device going.
  if (!path || stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  int fd = open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  while (ok && content.size() < maxReadBytes) {
    std::size_t had = content.size();
    content.resize(had + std::min(readChunkBytes, maxReadBytes - had));
    ssize_t n = read(fd, content.data() + had, content.size() - had);
    content.resize(had + std::size_t(std::max<ssize_t>(n, 0)));
    if (n == 0) break;
    if (n < 0 && errno != EINTR) ok = false;
  }
  close(fd);
  if (!ok) return std::nullopt;
  return content;
}

bool Platform::touchFile(std::string_view name) {
  begin();
  const std::optional<std::string> path = targetInside(directory_, name);
  if (!path || !isRegularOrMissing(*path)) return false;
  int fd = createNewFile(*path, defaultFileMode());
  if (fd < 0) return errno == EEXIST;
  return close(fd) == 0;
}

bool Platform::replaceFile(std::string_view name, std::string_view bytes) {
  begin();
  const std::optional<std::string> path = targetInside(directory_, name);
  if (!path) return false;
  struct stat st {};
  bool exists = lstat(path->c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && !S_ISREG(st.st_mode)) return false;
  bool kept = exists && (st.st_nlink > 1 || st.st_uid != geteuid());
  bool ok = kept ? rewriteInPlace(*path, bytes) : replaceByRename(*path, bytes, exists ? &st : nullptr);
  if (ok) host_.onFileWrite(*this, name, bytes.size());
  return ok;
}

}  // namespace lw
