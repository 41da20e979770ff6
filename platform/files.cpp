// Files of the program's current directory. Names are plain file names: no path reaches outside it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/host.h"
#include "platform/platform.h"

namespace lw {

namespace {
bool plainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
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
  if (!plainName(name)) return std::nullopt;
  std::string path = directory_ + "/" + std::string(name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool Platform::touchFile(std::string_view name) {
  begin();
  if (!plainName(name)) return false;
  std::string path = directory_ + "/" + std::string(name);
  if (!isRegularOrMissing(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) return false;
  return std::fclose(f) == 0;
}

bool Platform::replaceFile(std::string_view name, std::string_view bytes) {
  begin();
  if (!plainName(name)) return false;
  std::string path = directory_ + "/" + std::string(name);
  if (!isRegularOrMissing(path)) return false;
  // Write beside it and rename over it, so that a crash or a full disk never loses the old content.
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  host_.onFileWrite(*this, name, bytes.size());
  return true;
}

}  // namespace lw
