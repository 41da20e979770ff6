// Files of the program's current directory. Names are plain file names: no path reaches outside it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/host.h"
#include "platform/output_file.h"
#include "platform/platform.h"

namespace lw {

namespace {
// The path of a plain file name in the directory; nothing for any other name.
std::optional<std::string> pathIn(const std::string& directory, std::string_view name) {
  const bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                     name.find('\0') == std::string_view::npos;
  if (!plain) return std::nullopt;
  return directory + "/" + std::string(name);
}

bool isRegularOrMissing(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}
}  // namespace

void Platform::setDirectory(std::string path) { directory_ = path.empty() ? "." : std::move(path); }

std::optional<std::string> Platform::readFile(std::string_view name) {
  begin();
  const std::optional<std::string> path = pathIn(directory_, name);
  struct stat st {};
  if (!path || stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool Platform::touchFile(std::string_view name) {
  begin();
  const std::optional<std::string> path = pathIn(directory_, name);
  if (!path || !isRegularOrMissing(*path)) return false;
  std::FILE* f = std::fopen(path->c_str(), "ab");
  if (f == nullptr) return false;
  return std::fclose(f) == 0;
}

bool Platform::replaceFile(std::string_view name, std::string_view bytes) {
  begin();
  const std::optional<std::string> path = pathIn(directory_, name);
  // Write beside it and rename over it, so that a crash or a full disk never loses the old content.
  OutputFile out;
  std::string error;
  if (!path || !out.open(*path, error)) return false;
  int fd = open(out.tempPath().c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || !out.commit(error)) return false;
  host_.onFileWrite(*this, name, bytes.size());
  return true;
}

}  // namespace lw
