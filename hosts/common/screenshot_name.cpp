#include "hosts/common/screenshot_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_writes.h"
#include "hosts/common/screenshot.h"

namespace lw {

namespace {
constexpr int createAttempts = 100;

// A name is taken by anything there, a dangling link too.
bool present(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}
}  // namespace

std::string screenshotName(const LocalTime& time, const std::function<bool(const std::string&)>& taken) {
  char stem[48];
  std::snprintf(stem, sizeof stem, "lumenwatch-%04d%02d%02d-%02d%02d%02d", time.year % 10000,
                time.month % 100, time.day % 100, time.hour % 100, time.minute % 100,
                time.second % 100);
  std::string name = std::string(stem) + ".png";
  for (int n = 2; taken(name); ++n) name = std::string(stem) + "-" + std::to_string(n) + ".png";
  return name;
}

std::optional<std::string> saveScreenshot(const Platform& pf, const LocalTime& time, const std::string& directory,
                                          std::string& error) {
  for (int attempt = 0; attempt < createAttempts; ++attempt) {
    std::string name = screenshotName(time, [&](const std::string& n) { return present(directory + "/" + n); });
    const std::string path = directory + "/" + name;
    int fd = createNewFile(path, defaultFileMode());
    if (fd < 0 && errno == EEXIST) continue;  // taken since it was looked at
    std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (file == nullptr) {
      error = std::strerror(errno);
      if (fd >= 0) {
        close(fd);
        unlink(path.c_str());
      }
      return std::nullopt;
    }
    errno = 0;
    bool ok = writePng(pf, file) && std::fflush(file) == 0;
    int code = errno != 0 ? errno : EIO;
    if (std::fclose(file) != 0 && ok) {
      ok = false;
      code = errno;
    }
    if (ok) return name;
    unlink(path.c_str());
    error = std::strerror(code);
    return std::nullopt;
  }
  error = std::strerror(EEXIST);
  return std::nullopt;
}

}  // namespace lw
