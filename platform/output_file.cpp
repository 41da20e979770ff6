#include "platform/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace lw {

namespace {
constexpr int maxLinkHops = 40;

// Where a chain of symbolic links ends, the last target possibly missing. Renaming onto a link
// would replace the link, so the output goes to what it points to.
std::string linkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path target = path;
  std::error_code error;
  for (int hops = 0; hops < maxLinkHops && fs::is_symlink(target, error); ++hops) {
    fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target.string();
}
}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)), temp_(std::exchange(other.temp_, {})) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::move(other.path_);
    temp_ = std::exchange(other.temp_, {});
  }
  return *this;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

bool OutputFile::open(const std::string& path, std::string& error) {
  discard();
  std::string target = linkTarget(path);
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "Is a directory" : "not a regular file";
    return false;
  }
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; give it the permissions a plain create would.
  mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  if (!ok) error = std::strerror(errno);
  close(fd);
  path_ = std::move(target);
  temp_ = std::move(temp);
  if (!ok) discard();
  return ok;
}

bool OutputFile::commit(std::string& error) {
  if (temp_.empty()) {
    error = "nothing written";
    return false;
  }
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    discard();
    return false;
  }
  temp_.clear();
  return true;
}

}  // namespace lw
