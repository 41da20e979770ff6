// From /proc/PID/stat.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace lw {

namespace {
constexpr std::size_t maxStatBytes = 4096;  // one line, its command name at most 64 bytes
constexpr int fieldsToStart = 19;            // from the state (field 3) to the start time (field 22)

std::optional<std::string> statLine(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string line(maxStatBytes, '\0');
  ssize_t n = read(fd, line.data(), line.size());
  close(fd);
  if (n <= 0) return std::nullopt;
  line.resize(std::size_t(n));
  return line;
}
}  // namespace

std::optional<std::uint64_t> processStartTicks(pid_t pid) {
  std::optional<std::string> line = statLine(pid);
  if (!line) return std::nullopt;
  // The command name, in parentheses, may hold anything: the fields begin after its last ')'.
  std::size_t close = line->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(*line).substr(close + 1);
  for (int field = 0; field < fieldsToStart; ++field) {
    std::size_t start = rest.find_first_not_of(' ');
    std::size_t end = rest.find(' ', start);
    if (start == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end);
  }
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  std::uint64_t ticks = 0;
  auto [end, fault] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
  if (fault != std::errc() || end == rest.data()) return std::nullopt;
  return ticks;
}

}  // namespace lw
