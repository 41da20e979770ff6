#include "hosts/common/screenshot_name.h"

#include <cerrno>
#include <cstdio>

#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"
#include "hosts/common/screenshot.h"

namespace lw {

namespace {
constexpr int moveAttempts = 100;

// A name is taken by anything there, a dangling link too.
bool present(const std::string& path) {
  return pathStatus(path, Links::taken).has_value();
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
  const auto taken = [&](const std::string& n) { return present(directory + "/" + n); };
  TempFile temp;
  if (!temp.create(directory + "/" + screenshotName(time, taken), defaultFileMode(), error)) return std::nullopt;
  errno = 0;
  if (!writePng(pf, temp.stream())) {
    error = errorText(errno != 0 ? errno : EIO);
    return std::nullopt;
  }
  if (!temp.finish(error)) return std::nullopt;
  // Whole and on the disk before it has a name, which it takes only while free.
  for (int attempt = 0; attempt < moveAttempts; ++attempt) {
    std::string name = screenshotName(time, taken);
    if (temp.moveToNew(directory + "/" + name, error)) return name;
    if (temp.path().empty()) return std::nullopt;  // kept only when the name was taken since: the next
  }
  return std::nullopt;
}

}  // namespace lw
